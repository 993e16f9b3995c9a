// The moving hazards shared by all riders: rocks rolling down the hill and
// boulders falling on the field before the second crossing.
#pragma once

namespace kivora {

struct Game;

// Now and then releases a rock at the hilltop (never while a rider is near the
// release point) and rolls every rock down; rocks fade out at the foot.
void updateRollingRocks(Game& game);
// Fourteen slots along the field each drop a boulder now and then; boulders
// lie on the ground for 120 frames, then fade out.
void updateFallingBoulders(Game& game);

}  // namespace kivora
