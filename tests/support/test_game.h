// A headless game for tests: a fresh temporary folder for the game's files,
// the build's data folder for pictures and sounds, and helpers to drive frames.
#pragma once

#include <filesystem>
#include <string>

#include "app/game.h"
#include "platform/headless/headless_platform.h"

namespace kivora::test {

// A temporary folder with an empty data\ inside, removed afterwards.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path path;
  std::filesystem::path data() const { return path / "data"; }
};

// The build folder that holds the generated data\ (pictures, sounds, levels).
std::string buildDir();

// Appends an object of a kind at a world position (all other fields zero).
inline WorldObject& addWorldObject(World& world, ObjectKind kind, float x, float y) {
  WorldObject& o = world.worldObjects.append();
  o.kind = kind;
  o.x = x;
  o.y = y;
  return o;
}

struct TestGame {
  // realAssets: picture sizes from the generated PNG files; otherwise every
  // picture loads with a fixed size and no file is needed.
  explicit TestGame(bool realAssets = false);
  TempDir dir;
  HeadlessPlatform platform;
  Game game;

  // Everything after the launcher: display, assets, tables, level files.
  void start();
  // Copies the generated level files into this game's data folder (before start()).
  void useRealLevels();
  // Runs n main-loop frames; returns false if the program ended.
  bool frames(int n = 1);
  void hold(int key) { platform.setKey(key, true); }
  void release(int key) { platform.setKey(key, false); }
  // Presses a key for one frame, then releases it for one frame.
  void tap(int key);
  // Moves the pointer and clicks for one frame (then releases for one frame);
  // in the menus, once the moment after a screen change has passed.
  void click(int x, int y);
};

}  // namespace kivora::test
