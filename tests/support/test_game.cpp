/*
 * Gives each test a fresh temporary folder, a headless game rooted in it, and helpers that advance
 * the main loop. A TestGame builds its folder first, then the platform on that folder and the
 * build folder, then the game on the platform; start() must run before any frames. Input helpers
 * change the platform's key and button states and run whole frames, so each tap or click advances
 * the game by at least two frames.
 */
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <random>

#include "app/main_loop.h"

namespace kivora::test {

TempDir::TempDir() {
  std::random_device rd;
  // Random names are tried until create_directory reports it made a new folder, so a folder left
  // by another run is never reused.
  for (;;) {
    path = std::filesystem::temp_directory_path() / ("kivora-test-" + std::to_string(rd()));
    std::error_code ec;
    if (std::filesystem::create_directory(path, ec)) break;
  }
  std::filesystem::create_directory(path / "data");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are restored first so that remove_all can enter and delete the data folder
  // even if a test changed them; errors are ignored.
  std::filesystem::permissions(path / "data", std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path, ec);
}

// KIVORA_BUILD_DIR is a macro fixed when the tests are compiled.
std::string buildDir() { return KIVORA_BUILD_DIR; }

TestGame::TestGame(bool realAssets) : platform(dir.path.string(), buildDir()), game(platform) {
  platform.fakePictureSizes = !realAssets;
}

void TestGame::start() {
  std::string error;
  bool ok = startGame(game, error);
  ASSERT_TRUE(ok) << error;
  platform.clearEvents();
}

void TestGame::useRealLevels() {
  // Levels 1 to 9; a level missing from the build is skipped, and one already in the data folder
  // is overwritten.
  for (int level = 1; level <= 9; ++level) {
    std::string name = "level" + std::to_string(level) + ".map";
    std::filesystem::path from = std::filesystem::path(buildDir()) / "data" / name;
    if (std::filesystem::exists(from))
      std::filesystem::copy_file(from, dir.data() / name, std::filesystem::copy_options::overwrite_existing);
  }
}

// Stops at the first frame whose runFrame returns false, so fewer than n frames may run.
bool TestGame::frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!runFrame(game)) return false;
  return true;
}

void TestGame::tap(int key) {
  hold(key);
  frames(1);
  release(key);
  frames(1);
}

void TestGame::click(int x, int y) {
  platform.setMouse(x, y);
  // As a player clicks: not within the moment after a screen change in which a
  // click does not act (the tests of that moment press the button themselves).
  while (game.frame.gameMode == modeMenus && game.menu.clickGuard > 0) frames(1);
  platform.setMouseButton(1, true);
  frames(1);
  platform.setMouseButton(1, false);
  frames(1);
}

}  // namespace kivora::test
