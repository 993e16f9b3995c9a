#include "render/end_screens.h"

#include "core/assets.h"
#include "game/world.h"
#include "platform/platform.h"

namespace kivora {

void drawPauseScreen(Platform& platform, const Assets& assets, int pauseFade) {
  platform.setViewport(0, 0, 1024, 768);
  // A small dark picture stretched over the whole screen.
  platform.setBlend(BlendMode::alphaBlend);
  platform.setAlpha(float(pauseFade) / 100);
  platform.setScale(40, 32);
  platform.drawPicture(assets[Pic::buster], 0, 0);
  platform.setScale(1, 1);
  platform.setAlpha(1);
  platform.setBlend(BlendMode::maskBlend);
  platform.setColor(255, 255, 255);
  platform.drawPicture(assets[Pic::mExitGame], 512, 384);
}

void drawGameOver(Platform& platform, const Assets& assets, int playerCount) {
  platform.setViewport(0, 0, 1024, 768);
  platform.setOrigin(0, 0);
  platform.tilePicture(assets[Pic::death], 0, 0);
  if (playerCount == 2) {
    platform.drawPicture(assets[Pic::midbar], 0, 380);
    platform.drawPicture(assets[Pic::mGameOver], 512, 192);
    platform.drawPicture(assets[Pic::mGameOver], 512, 576);
  } else {
    platform.drawPicture(assets[Pic::mGameOver], 512, 384);
  }
}

void drawEnding(Platform& platform, const Assets& assets, int winner, const World& world) {
  platform.setViewport(0, 0, 1024, 768);
  const bool second = winner == 2;
  platform.drawPicture(assets[Pic::caveBack], 0, 366);
  platform.drawPicture(assets[Pic::caveUp], 0, 0);
  platform.drawPicture(assets[Pic::caveDown], 0, 600);
  platform.drawPicture(assets[Pic::chick], 476, 456);
  platform.drawPicture(assets[second ? Pic::plr2Smile : Pic::plrSmile], 476, 510);
  platform.drawPicture(assets[Pic::wheel], 452, 600);
  platform.drawPicture(assets[second ? Pic::severedLeg2 : Pic::severedLeg], 438, 548);
  platform.drawPicture(assets[Pic::heart], world.heartX, world.heartY);
}

}  // namespace kivora
