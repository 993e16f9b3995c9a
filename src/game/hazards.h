// The moving hazards shared by all riders: rocks rolling down the hill and
// boulders falling on the field before the second crossing.
#pragma once

#include "game/world.h"

namespace kivora {

struct PlayContext;

// Rolling rocks start to fade once past the foot of the hill.
constexpr float rollingRockFadeX = float(levelBase[4] + 1800);
// Boulders land on the ground here and lie this long before they fade.
constexpr float boulderGroundY = 644;
constexpr int boulderRestFrames = 120;

// Now and then releases a rock at the hilltop (never while a rider is near the
// release point) and rolls every rock down; rocks fade out at the foot.
void updateRollingRocks(PlayContext& game);
// Fourteen slots along the field each drop a boulder now and then; boulders
// lie on the ground for 120 frames, then fade out.
void updateFallingBoulders(PlayContext& game);

}  // namespace kivora
