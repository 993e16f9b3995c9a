// Going under in the mud pit or the lake.
#include "game/stage_sections.h"
#include "game/world.h"

namespace kivora {

void sinkInMud(Player& p, float deathY) {
  if (p.crash.state != crashSinking) return;
  p.speed = 0;
  if (p.sink.phase == sinkWheelGoesUnder) {
    p.sink.depth += 3;
    if (p.sink.depth >= 240) p.sink.phase = sinkRiderGoesUnder;
  } else if (p.sink.phase == sinkRiderGoesUnder) {
    p.y += 3;
    if (p.y >= deathY) {
      // The crash timeline takes over at its respawn point: respawn now, the life 9 frames later.
      p.crash.dying = true;
      p.sink.phase = sinkGone;
      p.crash.timer = 220;
    }
  }
}

}  // namespace kivora
