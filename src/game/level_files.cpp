#include "game/level_files.h"

#include <cstdint>

#include "frame/game.h"

namespace kivora {

void readLevelFiles(Game& game) {
  Platform& platform = game.platform;
  World& w = game.world;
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

void buildWorldObjects(Game& game) {
  World& w = game.world;
  for (int level = 1; level <= levelCount; ++level)
    for (int row = 1; row <= 10; ++row)
      for (int column = 1; column <= 50; ++column) {
        int value = w.levelTable[std::size_t(level)][std::size_t(row)][std::size_t(column)];
        if (value <= 0) continue;
        WorldObject& o = w.worldObjects.append();
        // Wide enough that a damaged file's huge value cannot overflow.
        std::int64_t x = std::int64_t(value) + levelBase[std::size_t(level)];
        o.x = float(x);
        o.y = float(rowY[std::size_t(row)]);
        if (level == 4) o.y = o.y - (o.x - float(levelBase[4]) - 1580) / 2;
        if (level == 5) o.y = o.y - 8811;
        if (level == 6) o.y = o.y + 16 - (8811 - (o.x - float(levelBase[6]) - 1048) / 2);
        o.kind = row;
        o.column = column;
      }
}

}  // namespace kivora
