/*
 * Darkens one step per 1300 advances, from 1 up to 17, where the counter stops: 16 steps, 20800
 * advances.
 */
#include "game/dusk_clock.h"

#include "game/world.h"

namespace kivora {

void duskAdvance(World& world) {
  if (world.duskStep < 17) world.duskCounter += 1;
  if (world.duskCounter == 1300 && world.duskStep < 18) {
    world.duskCounter = 0;
    world.duskStep += 1;
  }
}

void duskReset(World& world) {
  world.duskStep = 1;
  world.duskCounter = 0;
}

}  // namespace kivora
