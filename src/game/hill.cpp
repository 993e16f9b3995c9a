// The long uphill of level 4: rider and view climb at half a pixel per pixel to the plateau.
#include "game/ground_line.h"
#include "game/stage_sections.h"

namespace kivora {

void runHill(Player& p) {
  if (onHillSlope(p.x)) p.y = hillSlopeY(p.x);
  if (viewOnHill(p.camX)) p.camY = hillViewY(p.camX);
  if (p.x > hillTopX) p.y = highGroundY;
  if (p.camX > hillViewToX) p.camY = highViewY;
}

}  // namespace kivora
