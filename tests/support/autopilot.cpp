#include "support/autopilot.h"

#include <algorithm>

#include "../../tools/levels/forecast.h"
#include "../../tools/levels/pose_planner.h"
#include "game/ground_line.h"
#include "game/hit_boxes.h"
#include "game/rider_motion.h"

namespace kivora::test {

namespace {

constexpr int horizon = 96;  // frames planned ahead: rolling rocks must be met where no branch hangs

// Where a rider goes over the next frames under one held set of keys.
struct Track {
  std::vector<float> x, camX, speed, duration;
};

// The keys are held for `held` frames, then let go.
Track simulate(const Player& p, RiderKeys k, int held) {
  Track t;
  float x = p.x, camX = p.camera.x, speed = p.speed;
  int tick = p.speedTick;
  for (int f = 0; f < horizon; ++f) {
    if (f == held) k = RiderKeys{};
    const float step = riderStep(speed);
    x += step;
    camX += step;
    tick = nextSpeedTick(tick);
    if (k.right && !k.left) {
      if (!k.speed)
        pushForward(x, camX, step);
      else if (speedTickCounts(tick))
        speed = fasterSpeed(speed);
    }
    if (k.left && !k.right) {
      if (!k.speed)
        pushBack(x, camX, step);
      else if (speedTickCounts(tick))
        speed = slowerSpeed(speed);
    }
    t.x.push_back(x);
    t.camX.push_back(camX);
    t.speed.push_back(speed);
    t.duration.push_back(poseDuration(step));
  }
  return t;
}

}  // namespace

Autopilot::Autopilot(Game& game, HeadlessPlatform& platform, float cruiseSpeed) : game_(game), platform_(platform) {
  cruise_.fill(cruiseSpeed);
}

void Autopilot::collectWorld() {
  if (builtFor_ < 0) {
    std::vector<course::Obstacle> all;
    for (int level = 1; level <= levelCount; ++level) {
      course::LevelRows rows{};
      // The tools' rows count from 1, their slots too.
      for (std::size_t r = 0; r < levelRows; ++r)
        for (std::size_t c = 0; c < levelColumns; ++c)
          rows[r + 1][c + 1] = game_.world.levelTable[std::size_t(level - 1)][r][c];
      for (const course::Obstacle& o : course::buildObstacles(level, rows)) {
        WorldObject w;
        w.x = o.x, w.y = o.y, w.kind = o.kind;
        if (o.kind >= kindRock && o.kind <= kindThornDown) statics_.push_back(w);
      }
    }
    std::sort(statics_.begin(), statics_.end(), [](const WorldObject& a, const WorldObject& b) { return a.x < b.x; });
    builtFor_ = 1;
  }
  hazards_.clear();
  for (const WorldObject& o : game_.world.worldObjects)
    if (o.kind == kindRollingRock || o.kind == kindBoulder) hazards_.push_back(course::hazardPath(o, horizon));
}

void Autopilot::steer() {
  collectWorld();
  std::array<bool, 3> present{};
  for (const Player& p : game_.world.players) {
    const std::size_t n = std::size_t(p.playerNo == 2 ? 2 : 1);
    present[n] = true;
    keys_[n] = decide(p);
  }
  for (int n = 1; n <= 2; ++n) {
    if (!present[std::size_t(n)]) keys_[std::size_t(n)] = RiderKeys{};
    apply(n, keys_[std::size_t(n)]);
  }
}

void Autopilot::apply(int playerNo, const RiderKeys& k) {
  const auto& bound = game_.menu.keyBindings[playerIndex(playerNo)];
  platform_.setKey(bound[Action::left], k.left);
  platform_.setKey(bound[Action::right], k.right);
  platform_.setKey(bound[Action::jump], k.jump);
  platform_.setKey(bound[Action::crouch], k.crouch);
  platform_.setKey(bound[Action::speed], k.speed);
}

RiderKeys Autopilot::decide(const Player& p) {
  if (p.crash.state != crashRiding || p.onBird || p.flight.active) return {};
  if (p.stage == stageCrossing && p.lane < laneFarBank) return p.camera.locked ? cross(p) : RiderKeys{};
  if (p.controlsLocked) return {};
  return ride(p);
}

// Hops over the tortoises: the tortoise a hop lands on (or the rider stands
// on) must be shallow enough then, the fourth only while the creature rests.
// Searches for a way to the far bank.
RiderKeys Autopilot::cross(const Player& p) {
  if (p.hop.active) return {};
  constexpr int frames = 480;
  constexpr int hop = hopFrames, landing = course::hopLandingFrame;
  std::array<course::TortoiseForecast, tortoiseCount> tort;
  for (std::size_t t = 0; t < tort.size(); ++t) tort[t] = course::forecastTortoise(game_.world.tortoiseBob[t], frames);
  const std::vector<char> creatureRests =
      course::creatureRestsAhead(game_.world.pieces.dinoPhase, game_.world.pieces.dinoCounter, frames);
  auto safe = [&](int lane, int f) {
    if (lane == laneNearBank || lane == laneFarBank) return true;
    if (f >= frames) return false;
    const course::TortoiseForecast& t = tort[tortoiseOfLane(lane)];
    if (!t.known[std::size_t(f)] || t.depth[std::size_t(f)] >= tortoiseUnsafeDepth) return false;
    return lane != laneLastTortoise || creatureRests[std::size_t(f)];
  };
  // reach[lane][f]: standing on lane after frame f, the far bank can still be reached.
  std::vector<std::array<char, 6>> reach(frames + hop + 1);
  for (auto& r : reach) r = {0, 0, 0, 0, 0, 1};
  for (int f = frames - 1; f >= -1; --f) {
    for (int lane = 0; lane <= laneLastTortoise; ++lane) {
      auto at = [&](int frame, int l) { return frame < frames ? reach[std::size_t(frame + 1)][std::size_t(l)] : 0; };
      bool ok = false;
      if (safe(lane + 1, f + hop) && at(f + hop, lane + 1)) ok = true;                                // hop on
      if (!ok && safe(lane, f + 1) && at(f + 1, lane)) ok = true;                                     // wait
      if (!ok && lane > laneNearBank && safe(lane - 1, f + hop) && at(f + hop, lane - 1)) ok = true;  // back
      reach[std::size_t(f + 1)][std::size_t(lane)] = ok;
    }
  }
  auto at = [&](int frame, int l) { return reach[std::size_t(frame + 1)][std::size_t(l)] != 0; };
  RiderKeys k;
  const int lane = p.lane;
  if (safe(lane + 1, landing) && at(landing, lane + 1))
    k.right = true;
  else if (safe(lane, 0) && at(0, lane))
    ;  // wait here
  else if (lane > laneNearBank && safe(lane - 1, landing) && at(landing, lane - 1))
    k.left = true;
  else if (lane > laneNearBank && !safe(lane, 0))
    k.right = safe(lane + 1, landing), k.left = !k.right;  // going down here anyway
  return k;
}

RiderKeys Autopilot::ride(const Player& p) {
  const float step = riderStep(p.speed);
  float target = cruise_[std::size_t(p.playerNo == 2 ? 2 : 1)];
  struct Candidate {
    RiderKeys keys;
    int held;
  };
  std::vector<Candidate> candidates;

  // The bird: slow down and let it come, then roll at its pace under it.
  const Bird* bird = nullptr;
  if (p.stage == stageHighSection && !p.onBird)
    for (const Bird& b : game_.world.birds)
      if (b.owner == p.playerNo && !b.used) bird = &b;
  if (bird) {
    const float err = (bird->x + 40) - (p.x + step);  // > 0: the rider is behind the bird
    if (err < -190) {
      target = slowestSpeed;
      if (p.speed <= slowestSpeed) candidates.push_back({{true, false, false, false, false}, horizon});
    } else if (err > 150) {
      target = fastestSpeed;
    } else {
      target = birdRideSpeed;
      if (p.speed == birdRideSpeed) {
        if (err > 3) candidates.push_back({{false, true, false, false, false}, 1});
        if (err < -3) candidates.push_back({{true, false, false, false, false}, 1});
      }
    }
  }

  const RiderKeys none{}, faster{false, true, false, false, true}, slower{true, false, false, false, true};
  const RiderKeys right{false, true, false, false, false}, left{true, false, false, false, false};
  // Rolling rocks are dodged by holding back and letting them come, which
  // needs room behind in the view and time: the hill is ridden slower and far
  // ahead in the view. Boulders are dodged either way: the middle of the view.
  const float offset = p.x - p.camera.x;
  float goal = 550;
  if (p.stage == stageHill && !bird) {
    goal = 780;
    target = std::min(target, 130.0f);
  }
  if (p.stage == stageDownhill) target = std::max(target, lakeJumpSpeed + 15);  // with room to spare
  if (p.speed < target) candidates.insert(candidates.begin(), {faster, horizon});
  if (p.speed > target) candidates.insert(candidates.begin(), {slower, horizon});
  if ((p.stage == stageHill || p.stage == stageBoulderField) && !bird) {
    if (offset < goal - 70) candidates.insert(candidates.begin(), {right, 1});
    if (offset > goal + 70) candidates.insert(candidates.begin(), {left, 1});
  }
  candidates.push_back({none, horizon});
  // Dodges: held for a moment or for longer, shortest first, towards the
  // middle of the view first.
  const RiderKeys& inward = offset < goal ? right : left;
  const RiderKeys& outward = offset < goal ? left : right;
  for (int held : {2, 4, 8, 16, 32, 64, horizon})
    for (const RiderKeys& k : {inward, outward, slower, faster}) candidates.push_back({k, held});

  // The longest plan that keeps a way open; shorter ones when nothing does.
  for (int reach : {horizon, 64, 40, 24, 12, 4})
    for (const Candidate& c : candidates) {
      Track t = simulate(p, c.keys, c.held);
      t.duration.resize(std::size_t(reach));
      const float slowest = *std::min_element(t.speed.begin(), t.speed.end());
      const course::PoseMachine m(std::min(slowest, p.speed));
      const int state = m.stateOf(p.jumpState, p.jumpTimer, p.jumpCooldown);
      auto hit = [&](int f, Pose pose) {
        const float x = t.x[std::size_t(f)], camX = t.camX[std::size_t(f)];
        const float y = groundLine(x);
        const Stage stage = course::stageAtView(camX);
        auto first = std::lower_bound(statics_.begin(), statics_.end(), x - course::reachAhead,
                                      [](const WorldObject& o, float v) { return o.x < v; });
        for (auto it = first; it != statics_.end() && it->x <= x + course::reachBehind; ++it) {
          course::Obstacle o;
          o.x = it->x, o.y = it->y, o.kind = it->kind;
          if (course::hits(o, x, y, pose, stage)) return true;
        }
        for (const std::vector<WorldObject>& path : hazards_) {
          const WorldObject& h = path[std::size_t(f)];
          if (h.fade != 0) continue;
          if (h.kind == kindRollingRock) {
            if (obstacleHitsRider(kindRollingRock, stage, pose, x, y, h.x, h.y)) return true;
          } else {
            if (!boulderInView(h.x, camX)) continue;
            const Box boulder = boulderBox(h.x, h.y);
            for (const Box& rider : boulderRiderBoxes(pose, x, y))
              if (boxesMeet(rider, boulder)) return true;
          }
        }
        return false;
      };
      int action = course::planAction(m, state, t.duration, hit);
      if (action < 0) continue;
      RiderKeys k = c.keys;
      // The set pieces' own jumps, when a jump can begin and the plan allows it:
      // one that flies over the lake, or one that catches the bird.
      const float nx = t.x[0];
      const bool lakeJump = p.stage == stageDownhill && course::jumpClearsLake(nx, t.speed[0]);
      const bool birdJump = bird && course::jumpCatchesBird(nx, bird->x);
      const bool canJump = p.jumpState == poseRolling && p.jumpCooldown == 0;
      if ((lakeJump || birdJump) && canJump && !hit(0, poseJumping)) action = course::actJump;
      k.jump = action == course::actJump;
      k.crouch = action == course::actCrouch;
      lastReach = reach;
      return k;
    }
  lastReach = 0;
  return none;
}

}  // namespace kivora::test
