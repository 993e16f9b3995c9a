#include "render/play_drawing.h"

#include "frame/game.h"
#include "frame/main_loop.h"

namespace kivora {

// Placeholder until the world drawing lands.
void drawPlayFrame(Game& game) {
  if (!game.frame.paused) finishFrame(game);
}

void duskAdvance(World& world) {
  if (world.duskStep < 17) world.duskCounter += 1;
  if (world.duskCounter == 1300 && world.duskStep < 18) {
    world.duskCounter = 0;
    world.duskStep += 1;
  }
}

void duskReset(World& world) {
  world.duskStep = 1;
  world.duskCounter = 0;
}

}  // namespace kivora
