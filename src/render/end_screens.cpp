#include "render/end_screens.h"

#include "frame/game.h"
#include "frame/main_loop.h"

namespace kivora {

// Placeholders until the end screens land.
void pauseFrame(Game& game) {
  if (game.frame.pauseFade < 80) game.frame.pauseFade += 5;
  finishFrame(game);
}
void gameOverFrame(Game& game) { finishFrame(game); }
void endingFrame(Game& game) { finishFrame(game); }

}  // namespace kivora
