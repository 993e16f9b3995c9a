// Cost of drawing one two-player frame at the hill, the busiest place of the course,
// on the headless platform with recording off: the drawing code alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "frame/game.h"
#include "frame/main_loop.h"
#include "game/level_files.h"
#include "platform/headless/headless_platform.h"
#include "render/play_drawing.h"

namespace {

using namespace kivora;

struct HillScene {
  std::filesystem::path dir;
  HeadlessPlatform platform;
  Game game;

  static std::filesystem::path makeDir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("kivora-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir / "data");
    // The real levels when they have been generated, so the hill holds its obstacles.
    for (int level = 1; level <= 9; ++level) {
      auto from = std::filesystem::path(KIVORA_BUILD_DIR) / "data" / ("level" + std::to_string(level) + ".map");
      std::error_code ec;
      std::filesystem::copy_file(from, dir / "data" / from.filename(), ec);
    }
    return dir;
  }

  HillScene() : dir(makeDir()), platform(dir.string()), game(platform) {
    platform.fakePictureSizes = true;
    std::string error;
    if (!startGame(game, error)) throw std::runtime_error(error);
    game.menu.playerCount = 2;
    game.menu.timeOfDay = 2;
    game.frame.gameMode = modePlaying;
    game.frame.showFps = 1;
    buildWorldObjects(game);

    const float hill = float(levelBase[4]) + 6000;
    for (int no = 1; no <= 2; ++no) {
      Player& p = game.world.players.append();
      p.playerNo = no;
      p.x = hill + 300.0f * float(no);
      p.y = -2000;
      p.camX = p.x - 200;
      p.camY = p.y - 540;
      p.stage = 4;
      p.speed = 180;
      p.lives = 5;
      p.score = 123456;
      p.bannerPhase = 1;
      p.bannerAlpha = 50;
      p.shownLevel = 4;
      for (int slot : {no, no + 2}) {
        TextLabel& label = game.world.textLabels.append();
        label.slot = slot;
        label.g = 255;
      }
    }
    // Rocks rolling down the slope around both riders.
    for (int i = 0; i < 12; ++i) {
      WorldObject& rock = game.world.worldObjects.append();
      rock.kind = kindRollingRock;
      rock.x = hill + 200.0f * float(i);
      rock.y = -2000 + 100.0f * float(i);
      rock.angle = 30.0f * float(i);
      rock.fade = i % 3;
    }
    platform.recording = false;
  }
  ~HillScene() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_TwoPlayerFrameAtTheHill(benchmark::State& state) {
  HillScene scene;
  scene.platform.recording = state.range(0) != 0;
  for (auto _ : state) {
    drawPlayFrame(scene.game);
    scene.platform.clearEvents();
  }
  state.counters["objects"] = double(scene.game.world.worldObjects.size());
}
BENCHMARK(BM_TwoPlayerFrameAtTheHill)->Arg(0)->Arg(1)->ArgName("recording");

}  // namespace

BENCHMARK_MAIN();
