// The level file reader and the world building against arbitrary bytes.
#include <cstdlib>

#include "fuzz_support.h"
#include "game/level_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivora;
  fuzz::writeDataFile("level4.map", data, size);
  HeadlessPlatform platform(fuzz::folder().string());
  Game game(platform);
  readLevelFiles(game.platform, game.world);
  buildWorldObjects(game.world);
  for (const WorldObject& o : game.world.worldObjects) {
    // Only positive slots of rows 1..10 become objects, placed in level 4.
    if (int(o.kind) < 1 || int(o.kind) > 10 || o.column < 1 || o.column > 50) std::abort();
    if (o.x <= float(levelBase(4))) std::abort();
  }
  return 0;
}
