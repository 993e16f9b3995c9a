// A game on the real SDL back end for the tests that need SDL's own event
// handling: dummy video and audio drivers, the software renderer, the build's
// pictures, sounds and levels, and key and score files of the test's own.
// Header-only: only the tests that link the SDL back end include it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game.h"
#include "platform/sdl/sdl_testing.h"
#include "support/test_game.h"

namespace kivora::test {

class SdlGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(buildDir()) / "data")) {
      std::string name = entry.path().filename().string();
      if (name == "keys.dat" || name == "scores.dat") continue;
      std::filesystem::create_symlink(entry.path(), dir.data() / name);
    }
    platform = makeSdlPlatformAt(dir.path.string());
    ASSERT_TRUE(platform);
    game = std::make_unique<Game>(*platform);
    game->frame.backEnd = 2;  // the software renderer
  }
  void TearDown() override {
    game.reset();
    platform.reset();
  }

  TempDir dir;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
};

}  // namespace kivora::test
