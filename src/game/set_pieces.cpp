/*
 * Runs the set-piece section of a rider's stage. Each stage value calls one section routine, and
 * the boulder field only sets its boxes. The plain-ground stages and any other value fall through
 * and do nothing.
 */
#include "game/set_pieces.h"

#include "game/play_context.h"
#include "game/stage_sections.h"

namespace kivora {

void runStageSection(PlayContext& game, Player& player) {
  switch (player.stage) {
    case stageCrossing:
      runCrossing(game, player);
      break;
    case stageHill:
      runHill(player);
      break;
    case stageHighSection:
      runHighSection(game, player);
      break;
    case stageDownhill:
      runDownhill(game, player);
      break;
    case stageBoulderField:
      setBoulderBoxes(game, player);
      break;
    case stageCave:
      runFinish(game, player);
      break;
    default:  // stages 1 and 2 are plain ground; 8 runs as 3
      break;
  }
}

}  // namespace kivora
