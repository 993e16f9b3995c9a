#include "core/text.h"
#include "menus/key_file.h"
#include "menus/menu_context.h"
#include "menus/menu_screens.h"

namespace kivora {

namespace {

constexpr PerAction<const char*> actionTexts{{"MOVE LEFT", "MOVE RIGHT", "JUMP", "CROUCH", "SPEED TOGGLE"}};
constexpr int versionSlot = 1942;

// Slots 1..5 are player 1's actions, 6..10 player 2's.
Action actionOfSlot(int slot) { return allActions[std::size_t((slot - 1) % actionCount)]; }

int& bindingOfSlot(MenuState& menu, int slot) {
  return menu.keyBindings[playerIndex(slot <= actionCount ? 1 : 2)][actionOfSlot(slot)];
}

float rowY(int slot) { return slot <= 5 ? float(238 + 25 * (slot - 1)) : float(433 + 25 * (slot - 6)); }

void buildLabels(MenuContext& game) {
  auto& labels = game.menu.labels;
  game.menu.captureSlot = 0;
  for (int s = 1; s <= 10; ++s) labels.append(TextLabel{365, rowY(s), actionTexts[actionOfSlot(s)], 255, 0, 0, s, 1});
  for (int s = 1; s <= 10; ++s) labels.append(TextLabel{510, rowY(s), "NONE", 255, 0, 0, s, 2});
  labels.append(versionLabel(versionSlot));
  game.menu.labelsBuilt = true;
}

// Keys that are never bound: the side-neutral modifiers, Escape, the lock and
// pause keys, and the system keys.
bool unbindable(int k) {
  switch (k) {
    case keyShift:
    case keyControl:
    case keyAlt:
    case keyPause:
    case keyEscape:
    case keyLeftWindows:
    case keyRightWindows:
    case keyApplications:
    case keyNumLock:
    case keyScrollLock:
      return true;
    default:
      return false;
  }
}

void leave(MenuContext& game) {
  // Saved as the screen is left: the main menu that follows tells a failure.
  if (!saveKeyFile(game.platform, game.menu)) noteSaveFailed(game, "KEYS NOT SAVED");
  returnToMainMenu(game);
}

int hoveredSlot(const MenuContext& game) {
  int mx = game.input.mouseX;
  int my = game.input.mouseY;
  int slot = 0;
  if (mx <= 367 || mx >= 657) return 0;
  // Each player's five rows, 25 high, from the top of the first; slots 1..5 player 1's, 6..10 player 2's.
  for (int row = 0; row < actionCount; ++row)
    if (my > 230 + 25 * row && my < 255 + 25 * row) slot = row + 1;
  for (int row = 0; row < actionCount; ++row)
    if (my > 425 + 25 * row && my < 450 + 25 * row) slot = actionCount + row + 1;
  return slot;
}

void capture(MenuContext& game) {
  MenuState& menu = game.menu;
  const InputState& input = game.input;
  // AltGr arrives as right Alt together with left Control: neither half may be bound from it.
  bool altGr = keyHeld(input, keyRightAlt) && keyHeld(input, keyLeftControl);
  if (!altGr) {
    for (int k = 5; k <= 226; ++k) {
      if (unbindable(k) || !keyPressed(input, k)) continue;
      bindingOfSlot(menu, menu.captureSlot) = k;
      menu.captureSlot = 0;
      break;
    }
  }
  if (keyHeld(input, keyEscape) && !menu.escapeLatch) {
    menu.escapeLatch = true;
    menu.captureSlot = 0;
  }
  // A pad cannot bind a key; its B gives the wait up, so a player without a keyboard is not stuck.
  if (padPressed(input, anyPad, padB)) menu.captureSlot = 0;
}

// Each binding's name, the hovered row lit, the awaited one white.
void updateLabels(MenuContext& game) {
  MenuState& menu = game.menu;
  game.menu.labels.visit([&](TextLabel& label) {
    if (label.group == 2 && label.slot >= 1 && label.slot <= 10)
      label.text = keyNameOf(game.input, bindingOfSlot(menu, label.slot));
    label.g = label.slot == menu.hoverSlot ? 255 : 0;
    if (label.slot == menu.captureSlot) {
      label.r = label.g = label.b = 255;
      if (label.group == 2) label.text = "PRESS A KEY..";
    } else {
      label.b = 0;
    }
    if (label.slot == versionSlot) label.r = label.g = label.b = 255;
  });
}

// Pads have a fixed layout; the screen says so, since it cannot bind them.
void drawPadNote(const MenuView& view) {
  static const char* const lines[] = {"GAMEPADS WORK TOO: PAD 1 PLAYER 1, PAD 2 PLAYER 2",
                                      "STICK MOVES, A JUMPS, DOWN CROUCHES, SHOULDER SPEEDS, START PAUSES"};
  Platform& platform = view.platform;
  float y = 560;
  platform.setColor(255, 255, 160);
  for (const char* line : lines) {
    // The font's first character lands 10 pixels right of x; 10-pixel advance.
    float x = 512 - 10 - 5 * float(std::string(line).size());
    drawFontText(platform, view.pic(Pic::font), x, y, line);
    platform.setColor(255, 255, 160);
    y += 14;
  }
  platform.setColor(255, 255, 255);
}

void updateKeyScreen(MenuContext& game) {
  MenuState& menu = game.menu;
  if (!menu.labelsBuilt) buildLabels(game);

  // DONE neither lights nor acts while a key is awaited.
  bool doneHot = menu.captureSlot == 0 && pointerOnButton(game, 625);
  updateGlow(menu.buttonGlow[doneButton], doneHot);
  if (doneHot && mousePressed(game.input, 1)) {
    game.play(Snd::bigButton);
    leave(game);
  }

  menu.hoverSlot = hoveredSlot(game);
  if (mousePressed(game.input, 1) && menu.captureSlot == 0 && menu.hoverSlot != 0) {
    game.play(Snd::smallButton);
    menu.captureSlot = menu.hoverSlot;
  }
  if (menu.captureSlot > 0) capture(game);

  if (keyHeld(game.input, keyEscape) && !menu.escapeLatch && menu.captureSlot == 0) {
    menu.escapeLatch = true;
    leave(game);
  }
  if (menu.menuScreen != screenKeys) flushPresses(game.input);
  updateLabels(game);
}

void drawKeyScreen(const MenuView& view) {
  Platform& platform = view.platform;
  platform.tilePicture(view.pic(Pic::menu), 0, 0);
  platform.drawPicture(view.pic(Pic::mPlr1), 512, 200);
  platform.drawPicture(view.pic(Pic::mPlr2), 512, 395);
  platform.drawPicture(view.pic(Pic::keyPlate), 367, 230);
  platform.drawPicture(view.pic(Pic::keyPlate), 367, 425);
  drawPictureButton(view, view.pic(Pic::mDone), 625, view.menu.buttonGlow[doneButton]);
  drawVersionBacking(view);
  for (const TextLabel& label : view.menu.labels) drawLabel(platform, view.pic(Pic::font), label);
  drawPadNote(view);
  drawSaveNotice(view);
  platform.drawPicture(view.pic(Pic::club), float(view.input.mouseX), float(view.input.mouseY));
}

}  // namespace

void keyScreenFrame(MenuContext& game) {
  updateKeyScreen(game);
  drawKeyScreen(game.view());
  if (game.menu.menuScreen != screenKeys) game.menu.skipFlip = true;
}

}  // namespace kivora
