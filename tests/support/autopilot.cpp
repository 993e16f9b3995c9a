#include "support/autopilot.h"

#include <algorithm>
#include <cmath>

#include "../../tools/levels/pose_planner.h"
#include "game/ground_line.h"
#include "game/hazards.h"
#include "game/hit_boxes.h"
#include "game/rider_motion.h"
#include "game/set_piece_places.h"
#include "game/tortoise_bob.h"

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
  float x = p.x, camX = p.camX, speed = p.speed;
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

// Depth of a tortoise over the coming frames; unknown once it has turned at
// the bottom, where its next rate is drawn at random.
struct TortoiseForecast {
  std::vector<float> depth;
  std::vector<char> known;
};

TortoiseForecast forecast(std::array<float, 4> bob, int frames) {
  TortoiseForecast out;
  bool known = true;
  out.depth.push_back(bob[1]);
  out.known.push_back(1);
  for (int f = 1; f < frames; ++f) {
    if (stepTortoise(bob)) known = false;
    out.depth.push_back(bob[1]);
    out.known.push_back(known ? 1 : 0);
  }
  return out;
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
      for (int row = 1; row <= 10; ++row)
        for (int column = 0; column <= 50; ++column)
          rows[std::size_t(row)][std::size_t(column)] =
              game_.world.levelTable[std::size_t(level)][std::size_t(row)][std::size_t(column)];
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
    if (o.kind == kindRollingRock || o.kind == kindBoulder)
      hazards_.push_back({o.x, o.y, o.kind, o.fallSpeed, o.fade, o.rest});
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
  const auto& bound = game_.menu.keyBindings[std::size_t(playerNo)];
  platform_.setKey(bound[actionLeft], k.left);
  platform_.setKey(bound[actionRight], k.right);
  platform_.setKey(bound[actionJump], k.jump);
  platform_.setKey(bound[actionCrouch], k.crouch);
  platform_.setKey(bound[actionSpeed], k.speed);
}

RiderKeys Autopilot::decide(const Player& p) {
  if (p.crashState != crashRiding || p.onBird == 1 || p.bigJump == 1) return {};
  if (p.stage == stageCrossing && p.lane < laneFarBank) return p.camLocked == 1 ? cross(p) : RiderKeys{};
  if (p.controlsLocked == 1) return {};
  return ride(p);
}

// Hops over the tortoises: a hop lands 19 frames after it starts, and the
// tortoise it lands on (or stands on) must be shallower than 14 then, the
// fourth only while the creature rests. Searches for a way to the far bank.
RiderKeys Autopilot::cross(const Player& p) {
  if (p.hopping == 1) return {};
  constexpr int frames = 480;
  std::array<TortoiseForecast, 5> tort;
  for (std::size_t t = 1; t <= 4; ++t) tort[t] = forecast(game_.world.tortoiseBob[t], frames);
  std::vector<char> creatureRests(frames);
  {
    int phase = game_.world.dinoPhase, counter = game_.world.dinoCounter;
    for (int f = 0; f < frames; ++f) {
      creatureRests[std::size_t(f)] = phase == creatureResting;
      counter += 1;
      if (counter >= creaturePhaseFrames) {
        phase = phase == creatureResting ? creatureAwake : creatureResting;
        counter = 0;
      }
    }
  }
  auto safe = [&](int lane, int f) {
    if (lane == laneNearBank || lane == laneFarBank) return true;
    if (f >= frames) return false;
    const TortoiseForecast& t = tort[std::size_t(lane)];
    if (!t.known[std::size_t(f)] || t.depth[std::size_t(f)] >= tortoiseUnsafeDepth) return false;
    return lane != laneLastTortoise || creatureRests[std::size_t(f)];
  };
  // reach[lane][f]: standing on lane after frame f, the far bank can still be reached.
  std::vector<std::array<char, 6>> reach(frames + 21);
  for (auto& r : reach) r = {0, 0, 0, 0, 0, 1};
  for (int f = frames - 1; f >= -1; --f) {
    for (int lane = 0; lane <= laneLastTortoise; ++lane) {
      auto at = [&](int frame, int l) { return frame < frames ? reach[std::size_t(frame + 1)][std::size_t(l)] : 0; };
      bool ok = false;
      if (safe(lane + 1, f + 20) && at(f + 20, lane + 1)) ok = true;                                // hop on
      if (!ok && safe(lane, f + 1) && at(f + 1, lane)) ok = true;                                   // wait
      if (!ok && lane > laneNearBank && safe(lane - 1, f + 20) && at(f + 20, lane - 1)) ok = true;  // back
      reach[std::size_t(f + 1)][std::size_t(lane)] = ok;
    }
  }
  auto at = [&](int frame, int l) { return reach[std::size_t(frame + 1)][std::size_t(l)] != 0; };
  RiderKeys k;
  const int lane = p.lane;
  if (safe(lane + 1, 19) && at(19, lane + 1))
    k.right = true;
  else if (safe(lane, 0) && at(0, lane))
    ;  // wait here
  else if (lane > laneNearBank && safe(lane - 1, 19) && at(19, lane - 1))
    k.left = true;
  else if (lane > laneNearBank && !safe(lane, 0))
    k.right = safe(lane + 1, 19), k.left = !k.right;  // going down here anyway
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
  if (p.stage == stageHighSection && p.onBird == 0)
    for (const Bird& b : game_.world.birds)
      if (b.owner == p.playerNo && b.used == 0) bird = &b;
  if (bird) {
    const float err = (bird->x + 40) - (p.x + step);  // > 0: the rider is behind the bird
    if (err < -190) {
      target = 120;
      if (p.speed <= 120) candidates.push_back({{true, false, false, false, false}, horizon});
    } else if (err > 150) {
      target = 220;
    } else {
      target = 170;
      if (p.speed == 170) {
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
  const float offset = p.x - p.camX;
  float goal = 550;
  if (p.stage == stageHill && !bird) {
    goal = 780;
    target = std::min(target, 130.0f);
  }
  if (p.stage == stageDownhill) target = std::max(target, 215.0f);  // the lake jump needs more than 200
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
      auto hit = [&](int f, int pose) {
        const float x = t.x[std::size_t(f)], camX = t.camX[std::size_t(f)];
        const float y = groundLine(x);
        const int stage = course::stageAtView(camX);
        auto first = std::lower_bound(statics_.begin(), statics_.end(), x - course::reachAhead,
                                      [](const WorldObject& o, float v) { return o.x < v; });
        for (auto it = first; it != statics_.end() && it->x <= x + course::reachBehind; ++it) {
          course::Obstacle o;
          o.x = it->x, o.y = it->y, o.kind = it->kind;
          if (course::hits(o, x, y, pose, stage)) return true;
        }
        for (const Hazard& h : hazards_) {
          if (h.fade != 0) continue;
          if (h.kind == kindRollingRock) {
            // It rolls half as far down as along.
            const float rx = h.x - float(f * h.fallSpeed), ry = h.y + float(f) * float(h.fallSpeed) / 2;
            if (f > 0 && rx < rollingRockFadeX) continue;  // fading by then
            if (obstacleHitsRider(kindRollingRock, stage, pose, x, y, rx, ry)) return true;
          } else {
            if (!boulderInView(h.x, camX)) continue;
            float by = h.y;
            int rest = h.rest;
            for (int k = 0; k < f; ++k) {
              by = std::min(by + float(h.fallSpeed), boulderGroundY);
              if (by == boulderGroundY) ++rest;
            }
            if (rest >= boulderRestFrames) continue;
            const Box boulder = boulderBox(h.x, by);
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
      // the lake's must begin inside the launch zone above speed 200, the bird's
      // within reach of it once the grab is open.
      const float nx = t.x[0];
      const bool lakeJump =
          p.stage == stageDownhill && t.speed[0] > 200 && nx > lakeLaunchFromX + 1 && nx < lakeLaunchToX - 1;
      const bool birdJump = bird && nx > birdGrabFromX - 10 && std::fabs(bird->x + 40 - nx) < 24;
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
