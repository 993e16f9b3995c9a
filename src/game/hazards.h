// The moving hazards shared by all riders: rocks rolling down the hill and
// boulders falling on the field before the second crossing.
#pragma once

#include "game/world.h"

namespace kivora {

struct PlayContext;

// Rolling rocks start to fade once past the foot of the hill.
constexpr float rollingRockFadeX = float(levelBase(4) + 1800);
// Boulders drop from here, land on the ground there and lie this long before they fade.
constexpr float boulderDropY = -100;
constexpr float boulderGroundY = 644;
constexpr int boulderRestFrames = 120;
constexpr int hazardFadeFrames = 20;
// Boulder slot i (World::boulderSlots) drops within the 1024 pixels from here; the field's first
// 1024 pixels get none.
constexpr int boulderSlotFromX(std::size_t slot) { return levelBase(7) + 1024 * (int(slot) + 1); }

// One frame of a rolling rock: along at its speed, half as far down (the
// slope of the hill), turning; it fades once past the foot. True when it has
// faded out and leaves the world.
inline bool rollRock(WorldObject& o) {
  o.x -= float(o.fallSpeed);
  o.y += float(o.fallSpeed) / 2;
  o.angle -= float(o.fallSpeed * 3);
  if (o.x < rollingRockFadeX) {
    o.fade += 1;
    return o.fade >= hazardFadeFrames;
  }
  return false;
}

// One frame of a falling boulder: down at its speed to the ground, where it
// lies, then fades. True when it has faded out and leaves the world.
inline bool dropBoulder(WorldObject& o) {
  o.y += float(o.fallSpeed);
  if (o.y > boulderGroundY) o.y = boulderGroundY;
  if (o.y == boulderGroundY) {
    o.rest += 1;
    if (o.rest >= boulderRestFrames) {
      o.fade += 1;
      return o.fade >= hazardFadeFrames;
    }
  }
  return false;
}

// A rolling rock or a falling boulder after this many more play steps (gone
// ones keep their last place with a full fade).
inline WorldObject hazardAfter(WorldObject o, int frames) {
  for (int f = 0; f < frames; ++f)
    if (o.kind == kindRollingRock ? rollRock(o) : dropBoulder(o)) break;
  return o;
}

// Now and then releases a rock at the hilltop (never while a rider is near the
// release point) and rolls every rock down; rocks fade out at the foot.
void updateRollingRocks(PlayContext& game);
// Fourteen slots along the field each drop a boulder now and then; boulders
// lie on the ground for 120 frames, then fade out.
void updateFallingBoulders(PlayContext& game);

}  // namespace kivora
