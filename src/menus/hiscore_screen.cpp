/*
 * Runs the hiscore table screen each frame by updating, then drawing. MenuState carries what links
 * the steps: entryRow is the row number being named (0 while none is open), askPlayer is whose
 * final score is checked, and scoreCheckPending asks for that check. Labels carry group 1 for
 * names and 2 for scores, and their slot is the row number. In a two-player game, player 2 is
 * checked once player 1 has missed the table or committed a name.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/text.h"
#include "menus/menu_context.h"
#include "menus/menu_screens.h"
#include "menus/score_file.h"

namespace kivora {

namespace {

// Lies outside the row numbers, so the per-frame row refresh leaves the version label alone.
constexpr int versionSlot = 101;
// The table's plates, a row apart from the first; a row's text stands 8 pixels lower.
constexpr int firstPlateY = 235, rowStep = 25, textBelowPlate = 8;
// Row is an index from 0: row 0 gives 235, row 2 gives 285.
float plateY(std::size_t row) { return float(firstPlateY + rowStep * int(row)); }

void buildLabels(MenuContext& game) {
  MenuState& menu = game.menu;
  auto& labels = game.menu.labels;
  menu.nameBuffer.clear();
  // The first score checked is always player 1's.
  menu.askPlayer = 1;
  // A row's labels go by its number, as the screen shows it ("1. NAME").
  for (int rowNo = 1; rowNo <= hiscoreRows; ++rowNo)
    labels.append(TextLabel{365, plateY(hiscoreRow(rowNo)) + textBelowPlate, "", 0, 255, 0, rowNo, 1});
  for (int rowNo = 1; rowNo <= hiscoreRows; ++rowNo)
    labels.append(TextLabel{510, plateY(hiscoreRow(rowNo)) + textBelowPlate, "", 0, 255, 0, rowNo, 2});
  labels.append(versionLabel(versionSlot));
  menu.labelsBuilt = true;
}

// Finds the row a player's final score enters and opens it for the name.
void testScore(MenuContext& game) {
  MenuState& menu = game.menu;
  auto& table = menu.hiscoreTable;
  // The score goes in as text. The returned row is treated as 0 when the score does not enter.
  menu.entryRow = enterScore(table, HiscoreEntry{"", std::to_string(game.finalScore[playerIndex(menu.askPlayer)])});
  if (menu.entryRow > 0) {
    // The highlight pulse starts at its dimmest and rising.
    menu.entryPulse = 50;
    menu.entryPulseFalling = false;
  }
  menu.scoreCheckPending = false;
  // Player 2 is checked at once only if player 1 entered nothing; otherwise commitName queues the
  // check after naming.
  if (menu.playerCount == 2 && menu.askPlayer == 1 && menu.entryRow == 0) {
    menu.askPlayer = 2;
    menu.scoreCheckPending = true;
  }
}

void commitName(MenuContext& game) {
  MenuState& menu = game.menu;
  menu.hiscoreTable[hiscoreRow(menu.entryRow)].name = menu.nameBuffer;
  menu.nameBuffer.clear();
  menu.entryRow = 0;
  // A failed save only shows a notice, and the name stays in the table in memory.
  if (!saveScoreFile(game.platform, menu)) noteSaveFailed(game, "HISCORES NOT SAVED");
  if (menu.playerCount == 2 && menu.askPlayer == 1) {
    menu.askPlayer = 2;
    menu.scoreCheckPending = true;
  }
}

void typeName(MenuContext& game) {
  MenuState& menu = game.menu;
  const InputState& input = game.input;
  // Typing follows the held state, so a held key types once even across screens.
  for (int k = 1; k <= 250; ++k) {
    if (input.nameKeyAllowed[k] != 1) continue;
    bool held = keyHeld(input, k);
    // Types only on the frame a key goes down, and the held state is stored for every allowed key.
    if (held && !menu.nameKeyWasDown[k]) {
      if (k == keyBackspace) {
        if (!menu.nameBuffer.empty()) menu.nameBuffer.pop_back();
      } else if (menu.nameBuffer.size() < 10) {
        menu.nameBuffer += nameTextOfKey(input, k);
      }
    }
    menu.nameKeyWasDown[k] = held;
  }
}

// With a pad the last letter is the one under the cursor: up and down turn it
// through the name characters, right moves on to a new letter, left takes one back.
void padName(MenuContext& game) {
  MenuState& menu = game.menu;
  const InputState& input = game.input;
  std::string& name = menu.nameBuffer;
  const std::string firstLetter = "A";
  // Up wins if both are repeated in one frame.
  int step = padRepeated(input, anyPad, padUp) ? 1 : padRepeated(input, anyPad, padDown) ? -1 : 0;
  if (step != 0) {
    if (name.empty()) {
      name = firstLetter;
    } else {
      std::vector<std::string> characters = nameCharacters(input);
      int count = int(characters.size());
      auto at = std::find(characters.begin(), characters.end(), std::string(1, name.back()));
      // A last letter not among the characters counts as the first. Adding count before the modulo
      // wraps, so index 0 with step -1 gives the last character.
      int index = at == characters.end() ? 0 : int(at - characters.begin());
      name.back() = characters[std::size_t((index + step + count) % count)][0];
    }
  }
  if (padRepeated(input, anyPad, padRight) && !name.empty() && name.size() < 10) name += firstLetter;
  if (padRepeated(input, anyPad, padLeft) && !name.empty()) name.pop_back();
}

// Swings between 50 and 255 in steps of 5: 41 frames up, 41 down.
void pulse(MenuState& menu) {
  if (!menu.entryPulseFalling) {
    menu.entryPulse += 5;
    if (menu.entryPulse >= 255) menu.entryPulseFalling = true;
  } else {
    menu.entryPulse -= 5;
    if (menu.entryPulse <= 50) menu.entryPulseFalling = false;
  }
}

void nameEntry(MenuContext& game) {
  MenuState& menu = game.menu;
  typeName(game);
  padName(game);
  pulse(menu);
  // The entry row shows the buffer as its name, and raising red on both labels turns them yellow.
  game.menu.labels.visit([&](TextLabel& label) {
    if (label.slot != menu.entryRow) return;
    if (label.group == 1) {
      label.text = menu.nameBuffer;
      label.r = label.g = 255;
    } else {
      label.r = 255;
    }
  });
  bool committed = false;
  if (keyHeld(game.input, keyEnter) && !menu.enterLatch) {
    menu.enterLatch = true;
    commitName(game);
    committed = true;
  }
  // Skipped when Enter already committed this frame, so one frame commits at most once.
  if (!committed && (padPressed(game.input, anyPad, padA) || padPressed(game.input, anyPad, padStart))) {
    commitName(game);
    committed = true;
  }
  // Escape keeps what has been typed, even nothing.
  if (keyHeld(game.input, keyEscape) && !menu.escapeLatch) {
    menu.escapeLatch = true;
    // Escape commits only if nothing else did this frame.
    if (!committed) commitName(game);
  }
}

void drawHiscores(const MenuView& view) {
  const MenuState& menu = view.menu;
  Platform& platform = view.platform;
  platform.tilePicture(view.pic(Pic::menu), 0, 0);
  if (menu.entryRow == 0) {
    platform.drawPicture(view.pic(Pic::mScores), 512, 205);
  } else {
    platform.setColor(menu.entryPulse, menu.entryPulse, 0);
    platform.drawPicture(view.pic(menu.askPlayer == 2 ? Pic::newScore2 : Pic::newScore1), 512, 197);
    platform.setColor(255, 255, 255);
  }
  // Name plates stand at x 367 and score plates at x 512.
  for (std::size_t row = 0; row < std::size_t(hiscoreRows); ++row) platform.drawPicture(view.pic(Pic::plate), 367, plateY(row));
  for (std::size_t row = 0; row < std::size_t(hiscoreRows); ++row) platform.drawPicture(view.pic(Pic::plate), 512, plateY(row));
  if (menu.entryRow > 0) {
    platform.setColor(menu.entryPulse, menu.entryPulse, 0);
    platform.drawPicture(view.pic(Pic::plateX), 367, plateY(hiscoreRow(menu.entryRow)));
    platform.setColor(255, 255, 255);
  }
  drawPictureButton(view, view.pic(Pic::mDone), 533, menu.buttonGlow[doneButton]);
  drawVersionBacking(view);
  for (const TextLabel& label : view.menu.labels) drawLabel(platform, view.pic(Pic::font), label);
  drawSaveNotice(view);
}

void updateHiscores(MenuContext& game) {
  MenuState& menu = game.menu;
  // Releasing Enter re-arms the latch, so a held Enter commits only one name.
  if (!keyHeld(game.input, keyEnter)) menu.enterLatch = false;
  if (!menu.labelsBuilt) buildLabels(game);
  // Runs before the labels refresh, so a row opened now shows in this frame.
  if (menu.scoreCheckPending) testScore(game);

  // DONE and Escape wait while a name is being typed.
  bool doneHot = menu.entryRow == 0 && pointerOnButton(game, 533);
  updateGlow(menu.buttonGlow[doneButton], doneHot);
  if (doneHot && mousePressed(game.input, 1)) {
    game.play(Snd::bigButton);
    returnToMainMenu(game);
  }
  if (keyHeld(game.input, keyEscape) && !menu.escapeLatch && menu.entryRow == 0) {
    menu.escapeLatch = true;
    returnToMainMenu(game);
  }

  // Rewrites every row's text from the table and resets it to green each frame. This undoes the
  // previous frame's number prefix and highlight.
  game.menu.labels.visit([&](TextLabel& label) {
    if (label.group >= 1 && label.group <= 2 && label.slot >= 1 && label.slot <= 9) {
      const HiscoreEntry& entry = menu.hiscoreTable[hiscoreRow(label.slot)];
      label.text = label.group == 1 ? entry.name : entry.score;
      label.r = 0;
    }
  });
  // Runs after the refresh, so the typed name and yellow override the table's text.
  if (menu.entryRow > 0) nameEntry(game);
  game.menu.labels.visit([&](TextLabel& label) {
    // Added last, after every text is final; the refresh above keeps the prefix from piling up.
    if (label.group == 1) label.text = std::to_string(label.slot) + ". " + label.text;
    if (label.slot == versionSlot) label.r = label.g = label.b = 255;
  });

  // Leaving the screen drops pending presses so the next screen does not act on them.
  if (menu.menuScreen != screenHiscores) flushPresses(game.input);
}

}  // namespace

// Draws even in the frame the screen is left, then sets skipFlip.
void hiscoreScreenFrame(MenuContext& game) {
  updateHiscores(game);
  drawHiscores(game.view());
  if (game.menu.menuScreen != screenHiscores) game.menu.skipFlip = true;
}

}  // namespace kivora
