// The long uphill of level 4: rider and view climb at half a pixel per pixel to the plateau.
#include "game/ground_line.h"
#include "game/stage_sections.h"

namespace kivora {

void runHill(Player& p) {
  const float l4 = float(levelBase[4]);
  if (onHillSlope(p.x)) p.y = hillSlopeY(p.x);
  if (p.camX > l4 + 1280 && p.camX < l4 + 18300) p.camY = 0 - (p.camX - (l4 + 1280)) / 2;
  if (p.x > hillTopX) p.y = highGroundY;
  if (p.camX > l4 + 18300) p.camY = -8505;
}

}  // namespace kivora
