// Shared by the benchmarks and the pacing tool: a data folder that reads the
// build's pictures, sounds and levels, a game started on either back end, and
// riders held at the busiest place of each level while the world goes on.
#pragma once

#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "app/main_loop.h"
#include "game/ground_line.h"
#include "game/level_files.h"
#include "game/play_frame.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_testing.h"

#ifndef KIVORA_BUILD_DIR
#error "KIVORA_BUILD_DIR must name the build folder that holds data/"
#endif

namespace kivora::bench {

// A temporary folder whose data/ links to the build's pictures and sounds and
// holds copies of the level files; the game's own files (keys, scores) are
// written here, never into the build. Removed afterwards.
struct DataDir {
  std::filesystem::path path;
  DataDir() {
    namespace fs = std::filesystem;
    std::random_device rd;
    path = fs::temp_directory_path() / ("kivora-bench-" + std::to_string(rd()));
    fs::create_directories(path / "data");
    const fs::path built = fs::path(KIVORA_BUILD_DIR) / "data";
    if (!fs::exists(built / "gfx-1")) throw std::runtime_error("no generated data in " + built.string());
    for (const char* folder : {"gfx", "gfx-1", "gfx-2", "sfx"})
      if (fs::exists(built / folder)) fs::create_directory_symlink(built / folder, path / "data" / folder);
    for (int level = 1; level <= 9; ++level) {
      std::string name = "level" + std::to_string(level) + ".map";
      std::error_code ec;
      fs::copy_file(built / name, path / "data" / name, ec);
    }
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  std::string root() const { return path.string(); }
};

// A place to hold the riders: the level, the stage the game gives it, where
// the rider stands and the view's height there.
struct Place {
  const char* name;
  int level;
  float x;  // 0: the stretch of the level with the most obstacles
  float y, camY;
};

// One place per level: the densest obstacles on plain levels, the set piece elsewhere.
inline const std::array<Place, 9>& busyPlaces() {
  static const std::array<Place, 9> places = {{
      {"level1", 1, 0, flatGroundY, 0},
      {"level2", 2, 0, flatGroundY, 0},
      {"crossing", 3, float(levelBase(3)) + 900, flatGroundY, 0},
      {"hill", 4, float(levelBase(4)) + 9000, 0, 0},  // y from the slope
      {"plateau", 5, float(levelBase(5)) + 9800, highGroundY, highViewY},
      {"lake", 6, 86400, flatGroundY, 0},
      {"boulders", 7, float(levelBase(7)) + 5000, flatGroundY, 0},
      {"crossing2", 8, float(levelBase(8)) + 900, flatGroundY, 0},
      {"cave", 9, 0, flatGroundY, 0},
  }};
  return places;
}

inline const Place& placeNamed(const std::string& name) {
  for (const Place& p : busyPlaces())
    if (name == p.name) return p;
  throw std::runtime_error("no place " + name);
}

// The x with the most level obstacles within a view's reach (1200 pixels either side).
inline float densestX(World& world, int level) {
  const float from = float(levelBase(level)) + 1200;
  const float to = (level == 9 ? finishX : float(levelBase(level + 1))) - 1200;
  float best = from;
  int most = -1;
  for (float x = from; x < to; x += 100) {
    int count = 0;
    for (const WorldObject& o : world.worldObjects)
      if (o.x > x - 1200 && o.x < x + 1200) ++count;
    if (count > most) most = count, best = x;
  }
  return best;
}

// Keeps the riders of a running game at one place: they are put there, and
// put back whenever a crash sent them to the level's start or they rode
// 2000 pixels on. The world (hazards, birds, tortoises, dusk) runs on.
class RiderHold {
 public:
  RiderHold(Game& game, const Place& place) : game_(game) {
    x_ = place.x != 0 ? place.x : densestX(game.world, place.level);
    game.world.players.visit([&](Player& p) {
      p.lives = 5;
      p.stage = stageOfLevel(place.level);
      p.secondCrossing = place.level == 8 ? 1 : 0;
      p.banner.level = place.level;
      // The second rider a little behind, so the two views differ.
      p.x = x_ - 150.0f * float(p.playerNo - 1);
      p.camera.x = p.x - 200;
      p.y = place.y;
      p.camera.y = place.camY;
      if (place.level == 4) {
        p.y = hillSlopeY(p.x);
        p.camera.y = hillViewY(p.camera.x);
      }
      p.speed = 160;
      start_[std::size_t(p.playerNo)] = p;
    });
  }

  // Call after each play step.
  void keep() {
    game_.world.players.visit([&](Player& p) {
      const Player& s = start_[std::size_t(p.playerNo)];
      p.lives = 5;  // never out, and the HUD shows the usual row of wheels
      if (p.x < s.x - 600 || p.x > s.x + 2000 || p.stage != s.stage) {
        // As a respawn does: the rider's crash stars go with it.
        const int owner = p.playerNo;
        game_.world.crashStars.removeIf([owner](const CrashStar& star) { return star.owner == owner; });
        p = s;
        ++returns;
      }
    });
  }

  float x() const { return x_; }
  int returns = 0;

 private:
  Game& game_;
  float x_ = 0;
  std::array<Player, 3> start_{};
};

// A game in play on the given platform, as the main menu's start button leaves it.
inline void beginPlay(Game& game, int players, TimeOfDay timeOfDay = TimeOfDay::day) {
  game.menu.playerCount = players;
  game.menu.timeOfDay = timeOfDay;
  game.frame.gameMode = modePlaying;
  game.world.newGame = true;
  runPlayStep(game);
}

// How many objects of a kind the world holds.
inline int countKind(const World& world, ObjectKind kind) {
  int n = 0;
  for (const WorldObject& o : world.worldObjects) n += o.kind == kind ? 1 : 0;
  return n;
}

// Plays n steps with the riders held, so hazards gather (rolling rocks need a while).
inline void warmUp(Game& game, RiderHold& hold, int steps) {
  for (int i = 0; i < steps; ++i) {
    runPlayStep(game);
    hold.keep();
  }
}

// Riders put at a place, riding and unhurt, and held there while the world
// (rolling rocks, boulders, birds, tortoises, dusk) runs on for `frames` steps;
// their crash stars are swept away. One step first lets the level's own rows
// place them as the game would: on the hill or the downhill, and at the cave's
// riding height; only that placement is kept from it, so an obstacle met
// there cannot crash them. `placedByX`: the x was chosen by hand, and a rider
// put on level 4 by x starts from flat ground (off the slopes nothing moves it).
inline void holdStill(Game& game, const Place& place, int frames, bool placedByX = false) {
  RiderHold hold(game, place);
  std::array<Player, 3> before{};
  game.world.players.visit([&](Player& p) {
    if (placedByX && place.level == 4) p.y = flatGroundY, p.camera.y = 0;
    before[std::size_t(p.playerNo)] = p;
  });
  runPlayStep(game);
  game.world.players.visit([&](Player& p) {
    const float y = p.y, camY = p.camera.y;
    p = before[std::size_t(p.playerNo)];
    p.y = y, p.camera.y = camY;
  });
  std::array<Player, 3> still{};
  game.world.players.visit([&](Player& p) {
    p.lives = 5;
    still[std::size_t(p.playerNo)] = p;
  });
  for (int i = frames; i > 0; --i) {
    runPlayStep(game);
    game.world.players.visit([&](Player& p) {
      const float angle = p.wheelAngle, shift = p.viewShift;
      p = still[std::size_t(p.playerNo)];
      p.wheelAngle = angle;
      p.viewShift = shift;  // the split view settles over the high ground as in play
    });
    game.world.crashStars.clear();
  }
}

// Starts a headless game with fake picture sizes and recording off.
struct HeadlessGame {
  DataDir dir;
  HeadlessPlatform platform;
  Game game;
  HeadlessGame() : platform(dir.root()), game(platform) {
    platform.fakePictureSizes = true;
    std::string error;
    if (!startGame(game, error)) throw std::runtime_error(error);
    platform.recording = false;
    game.world.random.seed(7);
  }
};

// The SDL back end with the dummy video and audio drivers.
inline std::unique_ptr<Platform> makeDummySdl(const std::string& root) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return makeSdlPlatformAt(root);
}

// As startGame with the software renderer, but a display that never waits for
// the next frame, so a benchmark measures work and not pacing.
inline bool startUnpaced(Game& game, std::string& error) {
  Platform& platform = game.platform;
  expectAssets(platform, game.frame.gfxSet);
  if (!platform.selectBackEnd(2) || !platform.openDisplay(1024, 768, 0, -1)) {
    error = platform.lastError();
    return false;
  }
  if (rendererName(platform) != "software") {
    error = "the software renderer is not in use";
    return false;
  }
  platform.setMaskColor(255, 255, 255);
  if (!loadAssets(platform, game.assets, game.frame.gfxSet, error)) return false;
  game.world.random.seed(7);
  fillStartupTables(game);
  readLevelFiles(platform, game.world);
  return true;
}

// Processor time of this process in seconds.
inline double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A field of /proc/self/status in kB (VmHWM, VmRSS), -1 when unknown.
inline long statusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return -1;
}

}  // namespace kivora::bench
