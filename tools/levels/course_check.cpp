#include "course_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "forecast.h"
#include "pose_planner.h"

namespace kivora::course {

namespace {

const float l3 = float(levelBase(3)), l5 = float(levelBase(5)), l8 = float(levelBase(8)), l9 = float(levelBase(9));

// Places where the set pieces hold the rider, take its controls or need a clear
// run: no obstacle may reach a rider there.
struct Zone {
  float from, to;
  const char* what;
};
const Zone keepClear[] = {
    {l3 + 200, l3 + 1924, "the first crossing and its approach"},
    {l5 + 10000, l5 + 12216, "the bird's approach, the mud pit and the ride"},
    {86400, float(levelBase(7)) + 200, "the lake run-up, the lake and its far bank"},
    {l8 + 200, l9 + 200, "the second crossing and its approach"},
};

// Stretches ridden under the player's control, from where a rider is put
// (game start, far banks, bird release, lake landing, respawns) to where a set
// piece takes over.
struct Stretch {
  float from, to;
};
std::vector<Stretch> stretches() {
  std::vector<Stretch> s = {
      {200, l3 + 200}, {l3 + 1924, l5 + 10000}, {birdReleaseX, 86400}, {lakeLandingX, l8 + 200}, {l9 + 200, finishX},
  };
  // Respawns start at a level's beginning with the view there.
  for (int level : {2, 4, 5, 6, 7}) s.push_back({float(levelBase(level)) + 200, 0});
  for (Stretch& r : s)
    if (r.to == 0)
      for (const Stretch& outer : s)
        if (outer.to != 0 && r.from > outer.from && r.from < outer.to) r.to = outer.to;
  return s;
}

// The rider x range, at this pose, over which the object hits (sampled finely).
bool dangerZone(const Obstacle& o, Pose pose, float& from, float& to) {
  bool any = false;
  for (float x = o.x - reachBehind; x <= o.x + reachAhead; x += 0.25f)
    if (hitsOnCourse(o, x, pose)) {
      if (!any) from = x;
      to = x;
      any = true;
    }
  return any;
}

std::string where(const Obstacle& o) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s at level %d + %d (x %.0f)", kindName(o.kind), o.level, o.offset, double(o.x));
  return buf;
}

// Can a rider at this constant speed ride the stretch from this start? Returns
// the x where every way ends, or a negative value when it gets through. The
// poses the rider can be in are kept as bit sets: cooldowns left while rolling,
// and the timers of a jump or a crouch.
float rideStretch(const std::vector<Obstacle>& sorted, const Stretch& s, float speed, float phase) {
  const PoseMachine m(speed);
  const float step = riderStep(speed);
  const std::uint64_t last = std::uint64_t(1) << (m.maxTimer - 1);  // timer maxTimer: the pose ends next frame
  const std::uint64_t timers = (last << 1) - 1;
  std::uint32_t rolling = 1;                 // bit c: rolling with cooldown c
  std::uint64_t jumping = 0, crouching = 0;  // bit t - 1: posed with timer t
  float x = s.from + phase;
  auto first = sorted.begin();
  while (x <= s.to) {
    x += step;
    while (first != sorted.end() && first->x < x - reachAhead) ++first;
    std::array<bool, 3> hit{};
    for (auto it = first; it != sorted.end() && it->x <= x + reachBehind; ++it)
      for (Pose p : allPoses) hit[std::size_t(p)] = hit[std::size_t(p)] || hitsOnCourse(*it, x, p);
    const bool start = rolling & 1;
    const bool ends = ((jumping | crouching) & last) != 0;
    std::uint32_t r = (rolling >> 1) | (rolling & 1) | (ends ? 1u << PoseMachine::lastCooldown : 0u);
    std::uint64_t j = ((jumping << 1) & timers) | (start ? 1 : 0);
    std::uint64_t c = ((crouching << 1) & timers) | (start ? 1 : 0);
    rolling = hit[std::size_t(poseRolling)] ? 0 : r;
    jumping = hit[std::size_t(poseJumping)] ? 0 : j;
    crouching = hit[std::size_t(poseCrouching)] ? 0 : c;
    if (rolling == 0 && jumping == 0 && crouching == 0) return x;
  }
  return -1;
}

// Frames to ride the course at one speed: every stretch at that speed, the
// crossings' approaches and five hops, the bird at its own pace, the lake flight.
float courseFrames(float speed) {
  const float step = riderStep(speed);
  float frames = 0;
  frames += l3 / step;  // view from 0 to the first crossing
  const float ride = birdReleaseX - birdGrabFromX, flight = lakeLandingX - lakeTakeOffX;
  frames += 2 * (1024 / step + 5 * hopFrames);        // both approaches and five hops
  frames += (l8 - (l3 + 1024)) / step;                // after the first crossing to the second
  frames += birdFrames(ride) - ride / step;           // the bird ride's stretch at the bird's pace
  frames += float(lakeFlightFrames) - flight / step;  // the lake flight instead of riding those pixels
  frames += (finishX - (l9 + 200)) / step;
  return frames;
}

}  // namespace

CourseReport checkCourse(const std::array<LevelRows, 10>& rows) {
  CourseReport report;
  std::vector<Obstacle> all;
  for (int level = 1; level <= 9; ++level) {
    std::vector<Obstacle> objects = buildObstacles(level, rows[std::size_t(level)]);
    LevelReport lr;
    lr.level = level;
    for (const Obstacle& o : objects) ++lr.perKind[std::size_t(o.kind)], ++lr.total;
    for (int row = 7; row <= 10; ++row)
      for (int c = 1; c <= 50; ++c)
        if (rows[std::size_t(level)][std::size_t(row)][std::size_t(c)] > 0) {
          report.notes.push_back("level " + std::to_string(level) + " row " + std::to_string(row) +
                                 " holds an object that nothing uses");
          break;
        }

    // Danger zones at the pose that does not avoid them, in x order.
    struct Danger {
      float from, to;
      Obstacle o;
    };
    std::vector<Danger> dangers;
    for (const Obstacle& o : objects) {
      float from = 0, to = 0;
      if (!dangerZone(o, poseRolling, from, to)) {
        report.notes.push_back(where(o) + " can never reach a rider here");
        continue;
      }
      dangers.push_back({from, to, o});
      for (const Zone& z : keepClear)
        if (to >= z.from && from <= z.to) report.problems.push_back(where(o) + " lies in " + z.what);
      // Objects the pose does not save from, whatever the timing.
      float f2, t2;
      if (dangerZone(o, poseJumping, f2, t2) && dangerZone(o, poseCrouching, f2, t2))
        report.problems.push_back(where(o) + " hits jumping and crouching riders alike");
    }
    std::sort(dangers.begin(), dangers.end(), [](const Danger& a, const Danger& b) { return a.from < b.from; });
    for (std::size_t i = 1; i < dangers.size(); ++i) {
      float gap = dangers[i].from - dangers[i - 1].to;
      if (!lr.hasGap || gap < lr.tightestGap) {
        lr.hasGap = true;
        lr.tightestGap = gap;
        lr.gapBefore = dangers[i - 1].o;
        lr.gapAfter = dangers[i].o;
      }
    }
    report.levels.push_back(lr);
    all.insert(all.end(), objects.begin(), objects.end());
  }

  std::sort(all.begin(), all.end(), [](const Obstacle& a, const Obstacle& b) { return a.x < b.x; });
  for (const Stretch& s : stretches()) {
    for (int speed = int(slowestSpeed); speed <= int(fastestSpeed); ++speed) {
      const float step = riderStep(float(speed));
      // Where the frames fall against the obstacles: a rider cannot pick it.
      for (int sixth = 0; sixth < 6; ++sixth) {
        float stuck = rideStretch(all, s, float(speed), step * float(sixth) / 6);
        if (stuck < 0) continue;
        char buf[160];
        std::snprintf(buf, sizeof buf, "no way through at speed %d near x %.0f (riding from x %.0f)", speed,
                      double(stuck), double(s.from));
        report.problems.push_back(buf);
        break;
      }
    }
  }
  report.framesAt120 = courseFrames(slowestSpeed);
  report.framesAt220 = courseFrames(fastestSpeed);
  return report;
}

std::string formatReport(const CourseReport& report) {
  std::string out;
  char buf[320];
  for (const LevelReport& lr : report.levels) {
    std::snprintf(buf, sizeof buf,
                  "level %d: %2d obstacles (rock %d, flatrock %d, tree %d, log %d, thornup %d, thorndown %d)", lr.level,
                  lr.total, lr.perKind[1], lr.perKind[2], lr.perKind[3], lr.perKind[4], lr.perKind[5], lr.perKind[6]);
    out += buf;
    if (lr.hasGap) {
      std::snprintf(buf, sizeof buf, "; tightest gap %.0f px%s, %s -> %s", double(lr.tightestGap),
                    lr.tightestGap < 0 ? " (they overlap: one move takes both)" : "", where(lr.gapBefore).c_str(),
                    where(lr.gapAfter).c_str());
      out += buf;
    }
    out += "\n";
  }
  for (const std::string& n : report.notes) out += "note: " + n + "\n";
  for (float speed : {120.0f, 220.0f}) {
    float frames = speed == 120 ? report.framesAt120 : report.framesAt220;
    int seconds = int(frames / 60 + 0.5f);
    std::snprintf(buf, sizeof buf,
                  "course at speed %.0f: %.0f frames, %d:%02d (crossings at their quickest, bird at its pace)\n",
                  double(speed), double(frames), seconds / 60, seconds % 60);
    out += buf;
  }
  for (const std::string& p : report.problems) out += "FAIL: " + p + "\n";
  out += report.problems.empty() ? "every stretch can be ridden at every speed from 120 to 220\n"
                                 : std::to_string(report.problems.size()) + " problem(s)\n";
  return out;
}

}  // namespace kivora::course
