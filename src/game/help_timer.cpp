#include "game/help_timer.h"

#include "game/world.h"

namespace kivora {

void updateHelpTimer(Player& p) {
  if (p.helpTimer > 0) {
    p.helpTimer -= 1;
    p.helpShowTimer = 150;
  }
  if (p.helpTimer <= 0) {
    p.helpShowTimer -= 1;
    if (p.helpShowTimer <= 0) p.helpTimer = 3000;
  }
}

}  // namespace kivora
