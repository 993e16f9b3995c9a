// An edited level file with trees and hanging thorns at the far end of the int
// range, played and drawn on the SDL back end (software renderer, SDL's
// window-less video driver). Run under the sanitizers it shows that no
// position reaches an int conversion it cannot fit.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_loop.h"
#include "platform/sdl/sdl_testing.h"
#include "support/test_game.h"

namespace kivora {
namespace {

// A level file: 10 rows of a header and 50 values, little-endian int32; the
// kind's row holds the value.
void writeLevel(const std::filesystem::path& file, ObjectKind kind, std::int32_t value) {
  const int row = int(kind);
  std::FILE* fp = std::fopen(file.c_str(), "wb");
  ASSERT_NE(fp, nullptr);
  for (int r = 1; r <= 10; ++r)
    for (int column = 0; column <= 50; ++column) {
      std::int32_t v = (r == row && column >= 1 && column <= 2) ? value : 0;
      unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(std::uint32_t(v) >> 24)};
      std::fwrite(bytes, 1, 4, fp);
    }
  std::fclose(fp);
}

TEST(SdlEditedLevel, ObjectsAtTheEndOfTheIntRangeAreDrawnWithoutOverflow) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TempDir dir;
  std::filesystem::path built = std::filesystem::path(test::buildDir()) / "data";
  if (!std::filesystem::exists(built / "gfx-1")) GTEST_SKIP() << "no generated pictures in " << built;
  for (const char* folder : {"gfx-1", "sfx"})
    std::filesystem::create_directory_symlink(built / folder, dir.data() / folder);
  // Trees in level 1, hanging thorns in level 9 (whose start pushes them past INT_MAX), rocks in level 4's slope.
  writeLevel(dir.data() / "level1.map", kindTree, INT_MAX);
  writeLevel(dir.data() / "level9.map", kindThornDown, INT_MAX);
  writeLevel(dir.data() / "level4.map", kindRock, INT_MAX - 1);

  std::unique_ptr<Platform> platform = makeSdlPlatformAt(dir.path.string());
  ASSERT_TRUE(platform);
  Game game(*platform);
  game.frame.backEnd = 2;
  std::string error;
  ASSERT_TRUE(startGame(game, error)) << error;
  ASSERT_EQ(rendererName(*platform), "software");
  for (int players : {1, 2}) {
    game.menu.playerCount = players;
    game.frame.gameMode = modePlaying;
    game.world.newGame = true;
    for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(runFrame(game));
    int far = 0;
    for (const WorldObject& o : game.world.worldObjects)
      if (o.x > 2e9f) ++far;
    EXPECT_EQ(far, 6) << "the edited objects are in the world";
  }
}

}  // namespace
}  // namespace kivora
