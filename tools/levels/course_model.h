// The rider's side of the obstacle rules, worked out the way the play step does
// it: where the ground puts the rider, which boxes meet in which pose, how long
// a jump lasts. The course checker and the test autopilot both plan with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/level_files.h"
#include "game/world.h"

namespace kivora::course {

// The level's obstacles as the game builds them from a level table.
struct Obstacle {
  float x = 0;
  float y = 0;
  int kind = 0;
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
      o.kind = row;
      o.level = level;
      o.offset = value;
      out.push_back(o);
    }
  return out;
}

// Where the ground holds a rider riding along the course at world x (the
// hill, the high ground, the downhill, the lake banks and the cave).
inline float groundY(float x) {
  const float l4 = float(levelBase[4]), l6 = float(levelBase[6]);
  if (x >= float(levelBase[9])) return 510;
  float y = 540;
  if (x > l4 + 1600 && x < l4 + 19210) y = 540 - (x - (l4 + 1600)) / 2;
  if (x >= l4 + 19210 && x <= l6 + 1048) y = -8265;
  if (x > l6 + 1048 && x < 85900) y = -8265 + (x - (l6 + 1048)) / 2;
  if (x > 87264 && x < 87807) y = 540 - (x - 87264) / 6;
  if (x > 87800 && x < 87983) y = 513 + (x - 87800) / 6;
  return y;
}

// The stage the play step runs for a view whose left edge is at camX.
inline int stageAtView(float camX) {
  if (camX >= float(levelBase[9])) return 9;
  if (camX >= float(levelBase[8])) return 3;
  for (int level = 7; level >= 2; --level)
    if (camX >= float(levelBase[std::size_t(level)])) return level;
  return 1;
}

// Jump and crouch length in frames, as a float (the play step's formula).
inline float poseDuration(float speed) {
  float step = speed / 20;
  return 6 / step * 35 + 0.5f;
}

inline int cut(float v) { return int(v); }

// True when a rider at (x, y) in this pose and stage is hit by the object.
inline bool hits(const Obstacle& o, float x, float y, int pose, int stage) {
  const bool jumping = pose == poseJumping, crouching = pose == poseCrouching;
  const int wx = cut(x - 56), wy = cut(y + 58);  // wheel box, 64 x 64
  switch (o.kind) {
    case kindRock:
    case kindFlatRock:
      if (jumping) return false;
      if (stage == stageHill) return boxesOverlap(wx, wy, 64, 64, cut(o.x - 14), cut(o.y - 14), 16, 16);
      if (stage == stageDownhill) return boxesOverlap(wx, wy, 64, 64, cut(o.x), cut(o.y), 8, 8);
      return boxesOverlap(wx, wy, 64, 64, cut(o.x - 14), cut(o.y - 14), 20, 28);
    case kindTree:
      return !crouching && boxesOverlap(cut(x - 16), cut(y - 85), 68, 38, cut(o.x + 64), cut(o.y - 64), 26, 84);
    case kindLog:
      return !jumping && boxesOverlap(wx, wy, 64, 64, cut(o.x - 16), cut(o.y - 6), 8, 23);
    case kindThornUp:
      return !crouching && boxesOverlap(cut(x - 16), cut(y - 85), 64, 64, cut(o.x - 6), 396, 12, 40);
    case kindThornDown:
      return !jumping && boxesOverlap(wx, wy, 64, 64, cut(o.x - 10), 600, 14, 40);
    default:
      return false;
  }
}

// A rider between 200 and 900 pixels into its view may run either stage's
// boxes near a level boundary; the checker counts a hit in either.
inline bool hitsOnCourse(const Obstacle& o, float x, int pose) {
  const float y = groundY(x);
  return hits(o, x, y, pose, stageAtView(x - 200)) || hits(o, x, y, pose, stageAtView(x - 900));
}

// The widest reach of any obstacle's box from its x, to narrow searches.
constexpr float reachBehind = 140;  // rider x can be hit this far before the object
constexpr float reachAhead = 180;   // ... and this far after it

inline const char* kindName(int kind) {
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
