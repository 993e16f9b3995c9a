// The long uphill of level 4: rider and view climb at half a pixel per pixel to the plateau.
#include "game/stage_sections.h"
#include "game/world.h"

namespace kivora {

void runHill(Player& p) {
  const float l4 = float(levelBase[4]);
  if (p.x > l4 + 1600 && p.x < l4 + 19210) p.y = 540 - (p.x - (l4 + 1600)) / 2;
  if (p.camX > l4 + 1280 && p.camX < l4 + 18300) p.camY = 0 - (p.camX - (l4 + 1280)) / 2;
  if (p.x > l4 + 19210) p.y = -8265;
  if (p.camX > l4 + 18300) p.camY = -8505;
}

}  // namespace kivora
