// Going under in the mud pit or the lake.
#include "game/stage_sections.h"
#include "game/world.h"

namespace kivora {

void sinkInMud(Player& p, float deathY) {
  if (p.crashState != 11) return;
  p.speed = 0;
  if (p.sinkPhase == 1) {
    p.sinkDepth += 3;
    if (p.sinkDepth >= 240) p.sinkPhase = 2;
  } else if (p.sinkPhase == 2) {
    p.y += 3;
    if (p.y >= deathY) {
      // The crash timeline takes over at its respawn point: respawn now, the life 9 frames later.
      p.dying = 1;
      p.sinkPhase = 3;
      p.deathTimer = 220;
    }
  }
}

}  // namespace kivora
