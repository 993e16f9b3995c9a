// Where the set pieces of levels 5 and 6 act on a rider's x: the bird's grab,
// the mud pit and the release on the plateau, the launch zone, the lake and the
// landing of the lake jump.
#pragma once

#include <cmath>

#include "game/rider_motion.h"
#include "game/world.h"

namespace kivora {

constexpr float birdGrabFromX = float(levelBase(5)) + 10400;  // a jumping rider can catch its bird past here
constexpr float mudPitFromX = float(levelBase(5)) + 10570;
constexpr float mudPitToX = float(levelBase(5)) + 11000;
constexpr float birdReleaseX = float(levelBase(5)) + 11500;

// The bird flies at the pace of a rider at this speed, which a rider it carries keeps.
constexpr float birdRideSpeed = 170;
constexpr float birdPace = riderStep(birdRideSpeed);
// A jumping rider catches its bird while this close to where it hangs (40
// pixels into its picture).
constexpr int birdReach = 32;
inline bool birdWithinReach(float riderX, float birdX) {
  return int(std::fabs(riderX - float(int(birdX + 40)))) < birdReach;
}

constexpr float lakeLaunchFromX = 87396;  // a jump begun in here above speed 200 flies over the lake
constexpr float lakeLaunchToX = 87496;
constexpr float lakeFromX = 87496;
constexpr float lakeToX = 87796;
constexpr float lakeLandingX = 87944;  // on the far bank

// Only a jump above this speed carries over the lake.
constexpr float lakeJumpSpeed = 200;
inline bool fastEnoughForLake(float speed) { return speed > lakeJumpSpeed; }
// The flight starts here, up at this vertical speed, slowed by the pull each
// frame until it turns, and lands when falling as fast as it rose.
constexpr float lakeTakeOffX = 87420;
constexpr float lakeFlightVel = 12;
constexpr float lakeFlightPull = 0.5f;
// The frame of the turn both ends the rise and begins the fall.
constexpr int lakeFlightFrames = int(2 * lakeFlightVel / lakeFlightPull) - 1;

inline bool inMudPit(float x) { return x > mudPitFromX && x < mudPitToX; }
inline bool inLakeLaunchZone(float x) { return x > lakeLaunchFromX && x < lakeLaunchToX; }
inline bool inLake(float x) { return x > lakeFromX && x < lakeToX; }

}  // namespace kivora
