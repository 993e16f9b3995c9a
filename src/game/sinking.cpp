// Going under in the mud pit or the lake.
#include "game/stage_sections.h"
#include "game/world.h"

namespace kivora {

void sinkInMud(Player& p, float deathY) {
  if (p.crashState != crashSinking) return;
  p.speed = 0;
  if (p.sinkPhase == sinkWheelGoesUnder) {
    p.sinkDepth += 3;
    if (p.sinkDepth >= 240) p.sinkPhase = sinkRiderGoesUnder;
  } else if (p.sinkPhase == sinkRiderGoesUnder) {
    p.y += 3;
    if (p.y >= deathY) {
      // The crash timeline takes over at its respawn point: respawn now, the life 9 frames later.
      p.dying = true;
      p.sinkPhase = sinkGone;
      p.deathTimer = 220;
    }
  }
}

}  // namespace kivora
