// Level 9: the cave and the finish line that ends the game for everyone.
#include "app/game.h"
#include "game/ground_line.h"
#include "game/stage_sections.h"

namespace kivora {

void runFinish(Game& game, Player& p) {
  p.y = caveGroundY;
  if (p.x > finishX) {
    game.frame.gameMode = modeEnding;
    game.frame.sequenceTimer = 600;
    game.frame.winner = p.playerNo;
    game.play(Snd::ending);
    p.score += 10000;
    game.world.heartX = 512;
    game.world.heartY = 600;
    game.world.heartAngle = 90;
  }
}

}  // namespace kivora
