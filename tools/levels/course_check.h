// The course checker: can every stretch of the nine levels be ridden at every
// speed from 120 to 220, with the jump and crouch lengths and the cooldown?
#pragma once

#include <string>
#include <vector>

#include "course_model.h"

namespace kivora::course {

struct LevelReport {
  int level = 0;
  std::array<int, 7> perKind{};  // [kind 1..6]
  int total = 0;
  // Clear ground between two neighbouring danger zones, in pixels of rider x.
  bool hasGap = false;
  float tightestGap = 0;
  Obstacle gapBefore, gapAfter;
};

struct CourseReport {
  std::vector<LevelReport> levels;    // levels 1..9
  std::vector<std::string> problems;  // places that cannot be passed; empty when the course is sound
  std::vector<std::string> notes;     // obstacles that can never hit anyone
  float framesAt120 = 0, framesAt220 = 0;
};

// rows[level] for level 1..9.
CourseReport checkCourse(const std::array<LevelRows, 10>& rows);

std::string formatReport(const CourseReport& report);

}  // namespace kivora::course
