// Where the set pieces of levels 5 and 6 act on a rider's x: the bird's grab,
// the mud pit and the release on the plateau, the launch zone, the lake and the
// landing of the lake jump.
#pragma once

#include "game/world.h"

namespace kivora {

constexpr float birdGrabFromX = float(levelBase[5]) + 10400;  // a jumping rider can catch its bird past here
constexpr float mudPitFromX = float(levelBase[5]) + 10570;
constexpr float mudPitToX = float(levelBase[5]) + 11000;
constexpr float birdReleaseX = float(levelBase[5]) + 11500;

constexpr float lakeLaunchFromX = 87396;  // a jump begun in here above speed 200 flies over the lake
constexpr float lakeLaunchToX = 87496;
constexpr float lakeFromX = 87496;
constexpr float lakeToX = 87796;
constexpr float lakeLandingX = 87944;  // on the far bank

inline bool inMudPit(float x) { return x > mudPitFromX && x < mudPitToX; }
inline bool inLakeLaunchZone(float x) { return x > lakeLaunchFromX && x < lakeLaunchToX; }
inline bool inLake(float x) { return x > lakeFromX && x < lakeToX; }

}  // namespace kivora
