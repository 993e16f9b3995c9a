#include "game/set_pieces.h"

#include "frame/game.h"
#include "game/stage_sections.h"

namespace kivora {

void runStageSection(Game& game, Player& player) {
  switch (player.stage) {
    case 3:
      runCrossing(game, player);
      break;
    case 4:
      runHill(player);
      break;
    case 5:
      runHighSection(game, player);
      break;
    case 6:
      runDownhill(game, player);
      break;
    case 7:
      setBoulderBoxes(game, player);
      break;
    case 9:
      runFinish(game, player);
      break;
    default:  // stages 1 and 2 are plain ground; 8 runs as 3
      break;
  }
}

}  // namespace kivora
