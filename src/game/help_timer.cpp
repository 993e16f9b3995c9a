/*
 * While timer runs, showTimer stays 150; after, showTimer counts down and its end restarts timer
 * at 3000.
 */
#include "game/help_timer.h"

#include "game/world.h"

namespace kivora {

void updateHelpTimer(Player& p) {
  if (p.help.timer > 0) {
    p.help.timer -= 1;
    p.help.showTimer = 150;
  }
  if (p.help.timer <= 0) {
    p.help.showTimer -= 1;
    if (p.help.showTimer <= 0) p.help.timer = 3000;
  }
}

}  // namespace kivora
