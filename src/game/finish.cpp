// Level 9: the cave and the finish line that ends the game for everyone.
#include <cmath>
#include <numbers>

#include "game/ground_line.h"
#include "game/play_context.h"
#include "game/stage_sections.h"

namespace kivora {

void runFinish(PlayContext& game, Player& p) {
  p.y = caveGroundY;
  if (p.x > finishX) {
    game.outcome.end = PlayOutcome::End::finished;
    game.outcome.winner = p.playerNo;
    game.play(Snd::ending);
    p.score += 10000;
    game.world.heartX = 512;
    game.world.heartY = 600;
    game.world.heartAngle = 90;
  }
}

void moveHeart(World& world) {
  // The heart circles clockwise, a loop every 180 frames; double precision keeps the loop closed.
  world.heartAngle += 2;
  if (world.heartAngle == 360) world.heartAngle = 0;
  const double turn = double(360 - world.heartAngle) * std::numbers::pi / 180;
  world.heartX = float(double(world.heartX) + 6 * std::sin(turn));
  world.heartY = float(double(world.heartY) + 6 * std::cos(turn));
}

}  // namespace kivora
