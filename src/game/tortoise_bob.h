// The tortoises of the crossings dive and rise, the creature by the fourth one
// wakes and rests in turns, and a rider hops from lane to lane; the play step
// and the planners' forecasts both step them here.
#pragma once

#include "game/world.h"

namespace kivora {

constexpr float tortoiseBackY = 636;       // a tortoise's back at the surface, in world y
constexpr float tortoiseUnsafeDepth = 14;  // a rider standing on a tortoise this deep sinks
constexpr int creaturePhaseFrames = 175;
// A hop to the next lane lasts this many frames, rising for the first half.
constexpr int hopFrames = 20;

// One frame of a tortoise's bob. True in the frame it turns at the bottom,
// where the game draws the rate it rises and dives with from the next frame on.
inline bool stepTortoise(TortoiseBob& bob) {
  const float rate = bob.rate / 20.0f;
  bool turned = false;
  if (!bob.rising) {
    bob.depth += rate;
    if (bob.depth >= 22) {
      turned = true;
      bob.rising = true;
    }
  }
  if (bob.rising) {
    bob.depth -= rate;
    if (bob.depth <= 0) bob.rising = false;
  }
  return turned;
}

// One frame of the creature's rhythm {phase, frames in it}. True in the frame it wakes.
inline bool stepCreature(CreaturePhase& phase, int& counter) {
  counter += 1;
  if (counter < creaturePhaseFrames) return false;
  counter = 0;
  phase = phase == creatureAwake ? creatureResting : creatureAwake;
  return phase == creatureAwake;
}

}  // namespace kivora
