// The rider's own motion under the keys: its step, the moves within the view,
// the speed toggle and how long a jump or crouch lasts. The play step, the
// course checker and the test autopilot all work it out here.
#pragma once

namespace kivora {

constexpr float slowestSpeed = 120;
constexpr float fastestSpeed = 220;
constexpr int poseCooldownFrames = 5;  // on the ground between two poses

// Pixels the rider and its view advance per frame at this speed.
constexpr float riderStep(float speed) { return speed / 20; }

// Frames a jump or crouch lasts at this step: about 214 pixels at any speed.
inline float poseDuration(float step) { return 6 / step * 35 + 0.5f; }

// Frames between two rolling sounds: 30 at speed 120, 12.5 at 220.
inline float rollSoundInterval(float speed) { return 30 - (speed - 120) * 0.175f; }
// Degrees the wheel turns in a frame, twice as far while pushed forward.
inline float wheelTurn(float speed, bool pushedForward) { return float(pushedForward ? 12 : 6) * speed / 120; }

// The speed toggle changes the speed on one frame in three.
inline int nextSpeedTick(int speedTick) { return speedTick + 1 == 3 ? 0 : speedTick + 1; }
inline bool speedTickCounts(int speedTick) { return speedTick == 1; }
inline float fasterSpeed(float speed) { return speed + 1 > fastestSpeed ? fastestSpeed : speed + 1; }
inline float slowerSpeed(float speed) { return speed - 1 < slowestSpeed ? slowestSpeed : speed - 1; }

// MOVE RIGHT and MOVE LEFT without the toggle: a step forward or back within
// the view, held between 200 and 900 pixels from its left edge. True when the
// rider really moved.
inline bool pushForward(float& x, float camX, float step) {
  x += step;
  if (x > camX + 900) {
    x = camX + 900;
    return false;
  }
  return true;
}
inline bool pushBack(float& x, float camX, float step) {
  x -= step;
  if (x < camX + 200) {
    x = camX + 200;
    return false;
  }
  return true;
}

}  // namespace kivora
