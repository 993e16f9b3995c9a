#include "menus/menu_frame.h"

#include "menus/key_file.h"
#include "menus/menu_context.h"
#include "menus/menu_screens.h"
#include "menus/score_file.h"

namespace kivora {

namespace {

// A quarter of a second: a click this soon after the screen changed was aimed at the one before.
constexpr int clickGuardFrames = 15;

void drawTitleAndPointer(const MenuView& view) {
  view.platform.drawPicture(view.pic(Pic::title), 0, 0);
  view.platform.drawPicture(view.pic(Pic::club), float(view.input.mouseX), float(view.input.mouseY));
}

}  // namespace

bool menuFrame(MenuContext& game) {
  MenuState& menu = game.menu;
  Platform& platform = game.platform;

  if (!keyHeld(game.input, keyEscape)) menu.escapeLatch = false;
  if (menu.saveNoticeFrames > 0) menu.saveNoticeFrames -= 1;
  if (menu.sendNoticeFrames > 0) menu.sendNoticeFrames -= 1;
  movePointerWithPads(game.input, platform, 1024, 768);
  // A screen whose labels are not built yet, after the first menu frame of the run, is new in this
  // frame: the menus are back from play.
  if (!menu.labelsBuilt && menu.keysLoaded) menu.clickGuard = clickGuardFrames;
  if (menu.clickGuard > 0) {
    menu.clickGuard -= 1;
    flushClicks(game.input);
  }
  const MenuScreen screenBefore = menu.menuScreen;

  // Both settings files are read before the first screen is drawn.
  if (!menu.keysLoaded) {
    loadKeyFile(platform, menu);
    menu.keysLoaded = true;
  }
  if (!menu.scoresLoaded) {
    loadScoreFile(platform, menu);
    menu.scoresLoaded = true;
  }

  // Separate tests: a screen entered from the main menu runs its first frame now.
  if (menu.menuScreen == screenMainMenu) {
    mainMenuFrame(game);
    if (menu.exitRequested) return false;
  }
  if (menu.menuScreen == screenKeys) keyScreenFrame(game);
  if (menu.menuScreen == screenHiscores) hiscoreScreenFrame(game);
  if (menu.menuScreen != screenBefore) menu.clickGuard = clickGuardFrames;

  // The frame that changed screen is drawn but neither shown nor cleared.
  const bool shown = !menu.skipFlip;
  menu.skipFlip = false;
  drawTitleAndPointer(game.view());
  return shown;
}

void setDefaultKeyBindings(MenuState& menu) {
  // Left, right, jump, crouch, speed.
  menu.keyBindings[playerIndex(1)] = {{keyLeft, keyRight, keyUp, keyDown, keyRightControl}};
  menu.keyBindings[playerIndex(2)] = {{'S', 'F', 'E', 'D', 'Q'}};
}

void setDefaultHiscores(MenuState& menu) { menu.hiscoreTable.fill(HiscoreEntry{"EMPTY", "0"}); }

}  // namespace kivora
