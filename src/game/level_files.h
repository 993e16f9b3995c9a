// Level files: read once at start-up into the level table; turned into world objects at every new game.
#pragma once

#include <cstdint>
#include <string>

#include "game/world.h"

namespace kivora {

class Platform;

// The bytes of a level file the game reads (10 rows of 51 int32); the rest is ignored.
constexpr std::size_t levelFileSize = levelRows * (1 + levelColumns) * 4;

// "data\levelN.map"
std::string levelFilePath(int level);

// Where a level-file slot puts its object: x from the level's start (wide
// enough that a damaged file's huge value cannot overflow), y by kind and by
// the slopes and the high ground of levels 4, 5 and 6.
inline float levelObjectX(int level, std::int32_t value) {
  return float(std::int64_t(value) + levelBase(level));
}
inline float levelObjectY(int level, int row, float x) {
  float y = float(levelRowY(row));
  if (level == 4) y = y - (x - float(levelBase(4)) - 1580) / 2;
  if (level == 5) y = y - 8811;
  if (level == 6) y = y + 16 - (8811 - (x - float(levelBase(6)) - 1048) / 2);
  return y;
}

void readLevelFiles(Platform& platform, World& world);
void buildWorldObjects(World& world);

}  // namespace kivora
