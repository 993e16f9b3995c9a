/*
 * Shared pieces of the menu screens: hit-testing and tinting picture buttons centred at x 512, the
 * half-transparent version backing, and the timed notice lines. noteSaveFailed and showSendNotice
 * set a notice's text and frame count, the menu frame counts them down, and drawSaveNotice draws
 * each line while its count is above zero.
 */
#include <algorithm>

#include "menus/menu_context.h"
#include "menus/menu_screens.h"

namespace kivora {

bool pointerOnButton(const MenuContext& game, int cy) {
  int mx = game.input.mouseX;
  int my = game.input.mouseY;
  // The hot area is 600 wide and 56 high around cy; for cy 246 it takes mouse y 219 to 273.
  return mx > 212 && mx < 812 && my > cy - 28 && my < cy + 28;
}

// From 0, a hot button reaches 240 after eight frames and is capped at 255 on the ninth.
void updateGlow(int& glow, bool hot) { glow = hot ? std::min(glow + 30, 255) : std::max(glow - 30, 0); }

void drawPictureButton(const MenuView& view, int picture, int cy, int glow) {
  view.platform.setColor(255, glow, 0);
  view.platform.drawPicture(picture, 512, float(cy));
  view.platform.setColor(255, 255, 255);
}

void drawVersionBacking(const MenuView& view) {
  Platform& platform = view.platform;
  platform.setBlend(BlendMode::alphaBlend);
  platform.setAlpha(0.66f);
  platform.drawPicture(view.pic(Pic::ver), 0, 754);
  platform.setBlend(BlendMode::maskBlend);
  platform.setAlpha(1);
}

void noteSaveFailed(MenuContext& game, const char* text) {
  game.menu.saveNotice = text;
  game.menu.saveNoticeFrames = saveNoticeShown;
}

void showSendNotice(MenuState& menu, const std::string& text) {
  menu.sendNotice = text;
  menu.sendNoticeFrames = saveNoticeShown;
}

namespace {

void drawNoticeLine(const MenuView& view, const std::string& text, float y) {
  Platform& platform = view.platform;
  // On the main menu's plate, stretched to the line, so the red reads on the patterned backing.
  const float textWidth = 10 * float(text.size());
  const float plateWidth = textWidth + 40;
  const int plate = view.pic(Pic::plate);
  platform.setColor(255, 255, 255);
  // For a 12-character line the text is 120 wide and the plate 160; max(1, …) keeps a zero picture
  // width from dividing by zero.
  platform.setScale(plateWidth / float(std::max(1, platform.pictureWidth(plate))), 1);
  platform.drawPicture(plate, 512 - plateWidth / 2, y - 8);
  platform.setScale(1, 1);
  // The font's first character lands 10 pixels right of x; 10-pixel advance.
  platform.setColor(255, 0, 0);
  drawFontText(platform, view.pic(Pic::font), 512 - 10 - textWidth / 2, y, text);
}

}  // namespace

void drawSaveNotice(const MenuView& view) {
  const MenuState& menu = view.menu;
  if (menu.saveNoticeFrames > 0) drawNoticeLine(view, menu.saveNotice, saveNoticeY);
  if (menu.sendNoticeFrames > 0) drawNoticeLine(view, menu.sendNotice, sendNoticeY);
}

void darkenButtons(MenuState& menu) {
  // The loop stops before exitButton, so EXIT's glow keeps fading through updateGlow.
  for (std::size_t i = startButton; i < exitButton; ++i) menu.buttonGlow[i] = 0;
}

void returnToMainMenu(MenuContext& game) {
  game.menu.menuScreen = screenMainMenu;
  darkenButtons(game.menu);
  game.menu.labelsBuilt = false;
  // With labelsBuilt false and the list emptied, the main menu's buildLabels appends fresh labels
  // on its next frame rather than duplicates.
  game.menu.labels.clear();
}

}  // namespace kivora
