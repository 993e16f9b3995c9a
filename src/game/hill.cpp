// The long uphill of level 4: rider and view climb at half a pixel per pixel to the plateau.
#include "game/ground_line.h"
#include "game/stage_sections.h"

namespace kivora {

void runHill(Player& p) {
  if (onHillSlope(p.x)) p.y = hillSlopeY(p.x);
  if (viewOnHill(p.camera.x)) p.camera.y = hillViewY(p.camera.x);
  if (p.x > hillTopX) p.y = highGroundY;
  if (p.camera.x > hillViewToX) p.camera.y = highViewY;
}

}  // namespace kivora
