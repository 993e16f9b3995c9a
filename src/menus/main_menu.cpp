#include <iterator>
#include <string>

#include "core/text.h"
#include "menus/menu_context.h"
#include "menus/menu_screens.h"

namespace kivora {

namespace {

// The main menu's own label slots (the numbers are hashed in the recordings).
constexpr int playersSlot = 1, timeSlot = 2, spareSlot = 3, versionSlot = 101;

std::string timeText(TimeOfDay timeOfDay) {
  switch (timeOfDay) {
    case TimeOfDay::day:
      return "TIME: DAY";
    case TimeOfDay::evening:
      return "TIME: EVENING";
    case TimeOfDay::night:
      return "TIME: NIGHT";
    default:
      return "";
  }
}

void buildLabels(MenuContext& game) {
  MenuState& menu = game.menu;
  auto& labels = game.menu.labels;
  labels.append(TextLabel{0, 289, "PLAYERS: " + std::to_string(menu.playerCount), 255, 0, 0, playersSlot, 0});
  labels.append(TextLabel{0, 289, timeText(menu.timeOfDay), 255, 0, 0, timeSlot, 0});
  labels.append(TextLabel{0, 289, "", 255, 0, 0, spareSlot, 0});
  labels.append(versionLabel(versionSlot));
  if (menu.playerCount == 0) menu.playerCount = 1;
  if (menu.timeOfDay == TimeOfDay::none) menu.timeOfDay = TimeOfDay::day;
  menu.labelsBuilt = true;
}

constexpr Pic buttonPictures[] = {Pic::mStart, Pic::mHiscores, Pic::mKeys, Pic::mExit};  // by MenuButton

// The buttons' centres, from the top.
float buttonY(std::size_t button) { return float(246 + 100 * button); }

// Returns false when the program is to end at once.
bool runButton(MenuContext& game, std::size_t button) {
  MenuState& menu = game.menu;
  game.play(Snd::bigButton);
  darkenButtons(menu);
  switch (button) {
    case startButton:
      game.startRequested = true;
      break;
    case hiscoresButton:
      menu.menuScreen = screenHiscores;
      menu.labelsBuilt = false;
      // Only shown: no score is tested.
      menu.scoreCheckPending = false;
      menu.entryRow = 0;
      game.menu.labels.clear();
      break;
    case keysButton:
      menu.menuScreen = screenKeys;
      menu.labelsBuilt = false;
      game.menu.labels.clear();
      break;
    case exitButton:
      game.menu.labels.clear();
      menu.exitRequested = true;
      return false;
  }
  return true;
}

bool pointerIn(const MenuContext& game, int left, int top, int right, int bottom) {
  int mx = game.input.mouseX;
  int my = game.input.mouseY;
  return mx > left && mx < right && my > top && my < bottom;
}

// The option plates: hover lights a label, a click turns its option; the
// labels are centred on the plates for the 10-pixel advance.
void updateOptionLabels(MenuContext& game) {
  MenuState& menu = game.menu;
  bool click = mousePressed(game.input, 1);
  game.menu.labels.visit([&](TextLabel& label) {
    label.g = 0;
    if (label.slot == playersSlot) {
      if (pointerIn(game, 367, 281, 512, 306)) {
        label.g = 255;
        if (click) {
          game.play(Snd::smallButton);
          menu.playerCount = menu.playerCount == 1 ? 2 : 1;
        }
      }
      label.text = "PLAYERS: " + std::to_string(menu.playerCount);
    } else if (label.slot == timeSlot) {
      if (pointerIn(game, 512, 281, 657, 306)) {
        label.g = 255;
        if (click) {
          game.play(Snd::smallButton);
          menu.timeOfDay = nextTimeOfDay(menu.timeOfDay);
        }
      }
      label.text = timeText(menu.timeOfDay);
    } else if (label.slot == versionSlot) {
      label.g = 255;
    }
    int w = (int(label.text.size()) * 10) / 2 + 10;
    if (label.slot == playersSlot) label.x = float(421 - w);
    if (label.slot == timeSlot) label.x = float(602 - w);
  });
}

// False when the program is to end at once.
bool updateMainMenu(MenuContext& game) {
  MenuState& menu = game.menu;
  if (!menu.labelsBuilt) buildLabels(game);

  bool click = mousePressed(game.input, 1);
  for (std::size_t i = 0; i < std::size(buttonPictures); ++i) {
    bool hot = pointerOnButton(game, int(buttonY(i)));
    updateGlow(menu.buttonGlow[i], hot);
    if (hot && click && !runButton(game, i)) return false;
  }

  if (keyHeld(game.input, keyEscape) && !menu.escapeLatch) {
    menu.escapeLatch = true;
    game.menu.labels.clear();
    menu.exitRequested = true;
    return false;
  }
  // The click that changed the screen must not act on the new one.
  if (menu.menuScreen != screenMainMenu) flushPresses(game.input);
  updateOptionLabels(game);
  return true;
}

void drawMainMenu(const MenuView& view) {
  Platform& platform = view.platform;
  platform.tilePicture(view.pic(Pic::menu), 0, 0);
  for (std::size_t i = 0; i < std::size(buttonPictures); ++i)
    drawPictureButton(view, view.pic(buttonPictures[i]), int(buttonY(i)), view.menu.buttonGlow[i]);
  // The two options stand on small buttons of the big buttons' family, in their resting red.
  platform.setColor(255, 0, 0);
  platform.drawPicture(view.pic(Pic::mOption), 349, 281);
  platform.drawPicture(view.pic(Pic::mOption), 530, 281);
  platform.setColor(255, 255, 255);
  drawVersionBacking(view);
  for (const TextLabel& label : view.menu.labels) drawLabel(platform, view.pic(Pic::font), label);
  drawSaveNotice(view);
  platform.drawPicture(view.pic(Pic::club), float(view.input.mouseX), float(view.input.mouseY));
}

}  // namespace

void mainMenuFrame(MenuContext& game) {
  if (!updateMainMenu(game)) return;
  drawMainMenu(game.view());
  // The labels go with the screen, once its last frame has drawn them.
  if (game.menu.menuScreen != screenMainMenu) {
    game.menu.labels.clear();
    game.menu.skipFlip = true;
  }
}

}  // namespace kivora
