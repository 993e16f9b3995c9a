// What the planners foresee of the moving world: the hazards, the tortoises,
// the creature, a hop, the bird and the lake jump. Each is worked out with the
// game's own rule, never a copy of it; the rules-agreement test holds every
// forecast against the play step.
#pragma once

#include <vector>

#include "game/hazards.h"
#include "game/set_piece_places.h"
#include "game/tortoise_bob.h"

namespace kivora::course {

// A rolling rock or a falling boulder as a rider meets it in each of the next
// frames (0 = the next play step, which tests the riders before the hazards
// move). From the frame its fade is not 0 it hits no one.
inline std::vector<WorldObject> hazardPath(const WorldObject& o, int frames) {
  std::vector<WorldObject> path;
  path.reserve(std::size_t(frames));
  WorldObject at = o;
  for (int f = 0; f < frames; ++f) {
    path.push_back(at);
    at = hazardAfter(at, 1);
  }
  return path;
}

// A tortoise's depth over the coming frames (0 = now); unknown once it has
// turned at the bottom, where its next rate is drawn at random.
struct TortoiseForecast {
  std::vector<float> depth;
  std::vector<char> known;
};
inline TortoiseForecast forecastTortoise(TortoiseBob bob, int frames) {
  TortoiseForecast out;
  bool known = true;
  out.depth.push_back(bob.depth);
  out.known.push_back(1);
  for (int f = 1; f < frames; ++f) {
    if (stepTortoise(bob)) known = false;
    out.depth.push_back(bob.depth);
    out.known.push_back(known ? 1 : 0);
  }
  return out;
}

// Whether the creature rests in each of the coming frames (0 = now).
inline std::vector<char> creatureRestsAhead(CreaturePhase phase, int counter, int frames) {
  std::vector<char> rests;
  for (int f = 0; f < frames; ++f) {
    rests.push_back(phase == creatureResting ? 1 : 0);
    stepCreature(phase, counter);
  }
  return rests;
}

// A hop asked for now starts in the next play step and stands the rider on
// the next lane in this frame (0 = the next step).
constexpr int hopLandingFrame = hopFrames - 1;

// A jump begun in the next step at riderX catches the rider's bird at birdX
// in that same step (birds move after the riders).
inline bool jumpCatchesBird(float riderX, float birdX) {
  return riderX > birdGrabFromX && birdWithinReach(riderX, birdX);
}

// Frames the bird takes over this distance, and so a rider it carries.
inline float birdFrames(float distance) { return distance / birdPace; }

// A jump begun at riderX at this speed carries over the lake.
inline bool jumpClearsLake(float riderX, float speed) { return inLakeLaunchZone(riderX) && fastEnoughForLake(speed); }

}  // namespace kivora::course
