#include "game/play_frame.h"

#include "frame/game.h"
#include "game/level_files.h"
#include "render/play_drawing.h"

namespace kivora {

// Placeholder until the simulation lands: builds the world and nothing moves.
void playStep(Game& game) {
  duskAdvance(game.world);
  if (game.world.newGame) {
    game.world.worldObjects.clear();
    game.world.players.clear();
    buildWorldObjects(game);
    game.world.newGame = 0;
  }
}

}  // namespace kivora
