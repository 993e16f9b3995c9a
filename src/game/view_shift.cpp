// The split-screen view slides down while its rider is on the high ground.
#include "game/ground_line.h"
#include "game/play_context.h"
#include "game/set_pieces.h"

namespace kivora {

void updateViewShift(PlayContext&, Player& p) {
  const bool high = p.camera.x > hillViewToX && p.camera.x < float(levelBase(6));
  if (high) {
    if (p.viewShift < 236) p.viewShift += 3;
  } else if (p.viewShift > 0) {
    p.viewShift -= 3;
  }
}

}  // namespace kivora
