/*
 * Draws the pause overlay, the game-over screen and the ending scene. Each one first sets the
 * viewport to the full 1024 x 768 screen, so any earlier split view does not clip it.
 */
#include "render/end_screens.h"

#include "core/assets.h"
#include "game/world.h"
#include "platform/canvas.h"

namespace kivora {

void drawPauseScreen(Canvas& canvas, const Assets& assets, int pauseFade) {
  canvas.setViewport(0, 0, 1024, 768);
  // A small dark picture stretched over the whole screen.
  canvas.setBlend(BlendMode::alphaBlend);
  // pauseFade is a percentage: 50 gives alpha 0.5, and 0 leaves the darkening invisible.
  canvas.setAlpha(float(pauseFade) / 100);
  canvas.setScale(40, 32);
  canvas.drawPicture(assets[Pic::buster], 0, 0);
  // Scale and alpha go back to 1 so the message below is drawn at its own size and fully opaque.
  canvas.setScale(1, 1);
  canvas.setAlpha(1);
  canvas.setBlend(BlendMode::maskBlend);
  canvas.setColor(255, 255, 255);
  canvas.drawPicture(assets[Pic::mExitGame], 512, 384);
}

void drawGameOver(Canvas& canvas, const Assets& assets, int playerCount) {
  canvas.setViewport(0, 0, 1024, 768);
  canvas.setOrigin(0, 0);
  canvas.tilePicture(assets[Pic::death], 0, 0);
  // With two players the divider sits at y 380, and each half gets its own message at y 192 and
  // 576, a quarter and three quarters of 768.
  if (playerCount == 2) {
    canvas.drawPicture(assets[Pic::midbar], 0, 380);
    canvas.drawPicture(assets[Pic::mGameOver], 512, 192);
    canvas.drawPicture(assets[Pic::mGameOver], 512, 576);
  } else {
    canvas.drawPicture(assets[Pic::mGameOver], 512, 384);
  }
}

void drawEnding(Canvas& canvas, const Assets& assets, int winner, const World& world) {
  canvas.setViewport(0, 0, 1024, 768);
  // Only winner 2 picks the second player's pictures; any other value draws the first player's.
  const bool second = winner == 2;
  canvas.drawPicture(assets[Pic::caveBack], 0, 366);
  canvas.drawPicture(assets[Pic::caveUp], 0, 0);
  canvas.drawPicture(assets[Pic::caveDown], 0, 600);
  canvas.drawPicture(assets[Pic::chick], 476, 456);
  canvas.drawPicture(assets[second ? Pic::plr2Smile : Pic::plrSmile], 476, 510);
  canvas.drawPicture(assets[Pic::wheel], 452, 600);
  canvas.drawPicture(assets[second ? Pic::severedLeg2 : Pic::severedLeg], 438, 548);
  canvas.drawPicture(assets[Pic::heart], world.heartX, world.heartY);
}

}  // namespace kivora
