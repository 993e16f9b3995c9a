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
    for (auto& row : w.levelTable[std::size_t(level - 1)]) {
      platform.readInt32(file);  // the row's header, which nothing reads
      for (int& value : row) value = platform.readInt32(file);
    }
    platform.closeFile(file);
  }
}

void buildWorldObjects(World& w) {
  for (int level = 1; level <= levelCount; ++level)
    for (std::size_t r = 0; r < levelRows; ++r)
      for (std::size_t c = 0; c < levelColumns; ++c) {
        int value = w.levelTable[std::size_t(level - 1)][r][c];
        if (value <= 0) continue;
        // The file's rows and slots count from 1: row n holds kind n, and the slot keeps its number.
        const int row = int(r) + 1;
        WorldObject& o = w.worldObjects.append();
        o.x = levelObjectX(level, value);
        o.y = levelObjectY(level, row, o.x);
        o.kind = ObjectKind(row);
        o.column = int(c) + 1;
      }
}

}  // namespace kivora
