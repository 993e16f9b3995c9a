#include "game/level_files.h"

#include <cstdint>

#include "platform/platform.h"

namespace kivora {

void readLevelFiles(Platform& platform, World& w) {
  for (int level = 1; level <= levelCount; ++level) {
    int file = platform.openRead("data\\level" + std::to_string(level) + ".map");
    if (file < 0) continue;
    for (int row = 1; row <= 10; ++row) {
      w.levelRowHeader[std::size_t(level)][std::size_t(row)] = platform.readInt32(file);
      for (int column = 1; column <= 50; ++column)
        w.levelTable[std::size_t(level)][std::size_t(row)][std::size_t(column)] = platform.readInt32(file);
    }
    platform.closeFile(file);
  }
}

void buildWorldObjects(World& w) {
  for (int level = 1; level <= levelCount; ++level)
    for (int row = 1; row <= 10; ++row)
      for (int column = 1; column <= 50; ++column) {
        int value = w.levelTable[std::size_t(level)][std::size_t(row)][std::size_t(column)];
        if (value <= 0) continue;
        WorldObject& o = w.worldObjects.append();
        o.x = levelObjectX(level, value);
        o.y = levelObjectY(level, row, o.x);
        o.kind = row;
        o.column = column;
      }
}

}  // namespace kivora
