#include "render/end_screens.h"

#include <cmath>
#include <numbers>

#include "app/game.h"

namespace kivora {

void pauseFrame(Game& game) {
  Platform& platform = game.platform;
  FrameState& f = game.frame;
  if (f.pauseFade < 80) f.pauseFade += 5;
  platform.setViewport(0, 0, 1024, 768);
  // A small dark picture stretched over the whole screen.
  platform.setBlend(BlendMode::alphaBlend);
  platform.setAlpha(float(f.pauseFade) / 100);
  platform.setScale(40, 32);
  platform.drawPicture(game.pic(Pic::buster), 0, 0);
  platform.setScale(1, 1);
  platform.setAlpha(1);
  platform.setBlend(BlendMode::maskBlend);
  platform.setColor(255, 255, 255);
  platform.drawPicture(game.pic(Pic::mExitGame), 512, 384);
}

void gameOverFrame(Game& game) {
  Platform& platform = game.platform;
  platform.setViewport(0, 0, 1024, 768);
  platform.setOrigin(0, 0);
  platform.tilePicture(game.pic(Pic::death), 0, 0);
  if (game.menu.playerCount == 2) {
    platform.drawPicture(game.pic(Pic::midbar), 0, 380);
    platform.drawPicture(game.pic(Pic::mGameOver), 512, 192);
    platform.drawPicture(game.pic(Pic::mGameOver), 512, 576);
  } else {
    platform.drawPicture(game.pic(Pic::mGameOver), 512, 384);
  }
}

void endingFrame(Game& game) {
  Platform& platform = game.platform;
  World& world = game.world;

  // The heart circles clockwise, a loop every 180 frames; double precision keeps the loop closed.
  world.heartAngle += 2;
  if (world.heartAngle == 360) world.heartAngle = 0;
  const double turn = double(360 - world.heartAngle) * std::numbers::pi / 180;
  world.heartX = float(double(world.heartX) + 6 * std::sin(turn));
  world.heartY = float(double(world.heartY) + 6 * std::cos(turn));

  platform.setViewport(0, 0, 1024, 768);
  const bool second = game.frame.winner == 2;
  platform.drawPicture(game.pic(Pic::caveBack), 0, 366);
  platform.drawPicture(game.pic(Pic::caveUp), 0, 0);
  platform.drawPicture(game.pic(Pic::caveDown), 0, 600);
  platform.drawPicture(game.pic(Pic::chick), 476, 456);
  platform.drawPicture(game.pic(second ? Pic::plr2Smile : Pic::plrSmile), 476, 510);
  platform.drawPicture(game.pic(Pic::wheel), 452, 600);
  platform.drawPicture(game.pic(second ? Pic::severedLeg2 : Pic::severedLeg), 438, 548);
  platform.drawPicture(game.pic(Pic::heart), world.heartX, world.heartY);
}

}  // namespace kivora
