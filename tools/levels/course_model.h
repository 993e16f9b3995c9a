// The course as the planners see it: the level's obstacles, and the game's own
// rules for where the ground puts the rider, which boxes meet in which pose and
// how long a jump lasts, looked at along the whole course. The course checker
// and the test autopilot both plan with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ground_line.h"
#include "game/hit_boxes.h"
#include "game/level_files.h"
#include "game/rider_motion.h"
#include "game/world.h"

namespace kivora::course {

// The level's obstacles as the game builds them from a level table.
struct Obstacle {
  float x = 0;
  float y = 0;
  ObjectKind kind{};
  int level = 0;
  int offset = 0;  // distance from the level's start, as written in the file
};

using LevelRows = std::array<std::array<std::int32_t, 51>, 11>;  // [row 1..10][column 0..50]

// World objects of one level, in the game's order (by kind, then column).
inline std::vector<Obstacle> buildObstacles(int level, const LevelRows& rows) {
  std::vector<Obstacle> out;
  for (int row = 1; row <= 10; ++row)
    for (int column = 1; column <= 50; ++column) {
      int value = rows[std::size_t(row)][std::size_t(column)];
      if (value <= 0) continue;
      Obstacle o;
      o.x = levelObjectX(level, value);
      o.y = levelObjectY(level, row, o.x);
      o.kind = ObjectKind(row);  // the row is the kind
      o.level = level;
      o.offset = value;
      out.push_back(o);
    }
  return out;
}

// The stage the play step runs for a view whose left edge is at camX.
inline Stage stageAtView(float camX) {
  for (int level = levelCount; level >= 2; --level)
    if (camX >= float(levelBase(level))) return stageOfLevel(level);
  return stageLevel1;
}

// Jump and crouch length in frames at a constant speed.
inline float poseDurationAtSpeed(float speed) { return poseDuration(riderStep(speed)); }

// True when a rider at (x, y) in this pose and stage is hit by the object.
inline bool hits(const Obstacle& o, float x, float y, Pose pose, Stage stage) {
  return obstacleHitsRider(o.kind, stage, pose, x, y, o.x, o.y);
}

// A rider between 200 and 900 pixels into its view may run either stage's
// boxes near a level boundary; the checker counts a hit in either.
inline bool hitsOnCourse(const Obstacle& o, float x, Pose pose) {
  const float y = groundLine(x);
  return hits(o, x, y, pose, stageAtView(x - 200)) || hits(o, x, y, pose, stageAtView(x - 900));
}

// The widest reach of any obstacle's box from its x, to narrow searches.
constexpr float reachBehind = 140;  // rider x can be hit this far before the object
constexpr float reachAhead = 180;   // ... and this far after it

// The kinds a level file places, in the order of its rows.
constexpr ObjectKind placedKinds[] = {kindRock, kindFlatRock, kindTree, kindLog, kindThornUp, kindThornDown};

inline const char* kindName(ObjectKind kind) {
  switch (kind) {
    case kindRock:
      return "rock";
    case kindFlatRock:
      return "flatrock";
    case kindTree:
      return "tree";
    case kindLog:
      return "log";
    case kindThornUp:
      return "thornup";
    case kindThornDown:
      return "thorndown";
    default:
      return "";
  }
}

}  // namespace kivora::course
