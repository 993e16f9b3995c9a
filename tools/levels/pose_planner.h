// The rider's jump and crouch timers as a small state machine, frame by frame
// exactly as the controls run them: a pose starts only from rolling with the
// cooldown over, lasts while its timer is below the duration, and is followed
// by the cooldown on the ground.
#pragma once

#include <vector>

#include "course_model.h"

namespace kivora::course {

constexpr int actNone = 0, actJump = 1, actCrouch = 2;

struct PoseMachine {
  // Sized for the slowest speed the plan meets: the longest pose.
  explicit PoseMachine(float slowestSpeed) : duration(poseDurationAtSpeed(slowestSpeed)) {
    maxTimer = 1;
    while (float(maxTimer + 1) < duration) ++maxTimer;
  }
  float duration;
  int maxTimer;  // the last timer value a pose can still be held at

  // The cooldown is counted down in the frame the pose ends, so a rider rolls
  // with one of these cooldowns left.
  static constexpr int rollingStates = poseCooldownFrames;
  static constexpr int lastCooldown = poseCooldownFrames - 1;

  // States: 0..lastCooldown rolling with that cooldown; then jumping timer 1..maxTimer; then crouching.
  int stateCount() const { return rollingStates + 2 * maxTimer; }
  Pose pose(int s) const {
    return s < rollingStates ? poseRolling : (s < rollingStates + maxTimer ? poseJumping : poseCrouching);
  }
  int timer(int s) const { return s < rollingStates ? 0 : (s - rollingStates) % maxTimer + 1; }
  int rolling(int cooldown) const { return cooldown; }
  int posed(Pose p, int t) const { return rollingStates + (p == poseJumping ? 0 : maxTimer) + (t - 1); }

  // The state after one frame with this key, or -1 when the key cannot start a
  // pose; frameDuration is the pose length at that frame's speed.
  int next(int s, int action, float frameDuration) const {
    if (s < rollingStates) {
      if (action == actNone) return s > 0 ? s - 1 : 0;
      if (s != 0) return -1;
      return posed(action == actJump ? poseJumping : poseCrouching, 1);
    }
    if (action != actNone) return -1;  // held keys do nothing mid-pose
    int t = timer(s) + 1;
    if (float(t) >= frameDuration || t > maxTimer) return rolling(lastCooldown);
    return posed(pose(s), t);
  }
  int next(int s, int action) const { return next(s, action, duration); }

  // From the rider's own fields.
  int stateOf(Pose jumpState, int jumpTimer, int jumpCooldown) const {
    if (jumpState == poseRolling)
      return rolling(jumpCooldown > lastCooldown ? lastCooldown : (jumpCooldown < 0 ? 0 : jumpCooldown));
    int t = jumpTimer < 1 ? 1 : (jumpTimer > maxTimer ? maxTimer : jumpTimer);
    return posed(jumpState == poseJumping ? poseJumping : poseCrouching, t);
  }
};

// Plans the keys for the frames ahead. hit(f, pose) says whether the rider is
// hit in frame f (0 = the next frame) in that pose; durations[f] is the pose
// length at that frame's speed. Returns the action for the next frame that
// keeps a safe way open to the horizon, preferring to do nothing, then to
// jump, then to crouch; -1 when every way is blocked.
template <class Hit>
int planAction(const PoseMachine& m, int state, const std::vector<float>& durations, Hit&& hit) {
  const int horizon = int(durations.size());
  const int n = m.stateCount();
  std::vector<char> ok(static_cast<std::size_t>(n), char(1));
  std::vector<char> prev(ok.size());
  std::vector<std::array<char, 3>> safe(static_cast<std::size_t>(horizon));
  for (int f = 0; f < horizon; ++f)
    for (Pose p : allPoses) safe[std::size_t(f)][std::size_t(p)] = hit(f, p) ? 0 : 1;
  // ok[s]: from state s after frame f, the rider survives to the horizon.
  for (int f = horizon - 1; f >= 1; --f) {
    for (int s = 0; s < n; ++s) {
      char good = 0;
      for (int a = 0; a < 3 && !good; ++a) {
        int t = m.next(s, a, durations[std::size_t(f)]);
        if (t >= 0 && safe[std::size_t(f)][std::size_t(m.pose(t))] && ok[std::size_t(t)]) good = 1;
      }
      prev[std::size_t(s)] = good;
    }
    ok.swap(prev);
  }
  for (int a : {actNone, actJump, actCrouch}) {
    int t = m.next(state, a, durations[0]);
    if (t >= 0 && safe[0][std::size_t(m.pose(t))] && (horizon == 1 || ok[std::size_t(t)])) return a;
  }
  return -1;
}

}  // namespace kivora::course
