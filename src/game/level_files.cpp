#include "game/level_files.h"

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

namespace kivora {

std::string levelFilePath(int level) { return "data\\level" + std::to_string(level) + ".map"; }

void readLevelFiles(Platform& platform, World& w) {
  for (int level = 1; level <= levelCount; ++level) {
    int file = platform.openRead(levelFilePath(level));
    if (file < 0) {
      // The level plays without its obstacles, as it always has; the player should know why.
      std::fprintf(stderr, "kivora: %s cannot be read; level %d has no obstacles\n",
                   platform.files().shownName(levelFilePath(level)).c_str(), level);
      continue;
    }
    for (int row = 1; row <= 10; ++row) {
      platform.readInt32(file);  // the row's header, which nothing reads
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
        o.kind = ObjectKind(row);  // the row is the kind
        o.column = column;
      }
}

}  // namespace kivora
