// Cost of drawing one frame. The first two: a two-player frame at the hill with
// twelve rolling rocks placed by hand, headless and on SDL's software renderer.
// The rest hold the riders at the hill, the plateau, the boulder field and the
// cave of the real levels with the world running (evening tint): the drawing
// alone headless (recording off), the game's whole work per frame headless
// (play step plus drawing), and the frame drawn and presented by the software
// renderer into the 1024 x 768 back buffer with the build's pictures (dummy
// video driver, no pacing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "app/main_loop.h"
#include "bench_world.h"
#include "game/level_files.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_testing.h"
#include "render/play_drawing.h"

namespace {

using namespace kivora;

// A folder with the generated levels, removed afterwards.
struct LevelDir {
  std::filesystem::path path;
  LevelDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("kivora-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path / "data");
    for (int level = 1; level <= 9; ++level) {
      auto from = std::filesystem::path(KIVORA_BUILD_DIR) / "data" / ("level" + std::to_string(level) + ".map");
      std::error_code ec;
      std::filesystem::copy_file(from, path / "data" / from.filename(), ec);
    }
  }
  ~LevelDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Two riders on the uphill in the evening, with the HUD, the banner and rolling rocks.
void buildHillScene(Game& game) {
  game.menu.playerCount = 2;
  game.menu.timeOfDay = TimeOfDay::evening;
  game.frame.gameMode = modePlaying;
  game.frame.showFps = true;
  readLevelFiles(game.platform, game.world);
  buildWorldObjects(game.world);

  const float hill = float(levelBase(4)) + 6000;
  for (int no = 1; no <= 2; ++no) {
    Player& p = game.world.players.append();
    p.playerNo = no;
    p.x = hill + 300.0f * float(no);
    p.y = -2000;
    p.camera.x = p.x - 200;
    p.camera.y = p.y - 540;
    p.stage = stageHill;
    p.speed = 180;
    p.lives = 5;
    p.score = 123456;
    p.banner.phase = bannerFadingIn;
    p.banner.alpha = 50;
    p.banner.level = 4;
  }
  for (int i = 0; i < 12; ++i) {
    WorldObject& rock = game.world.worldObjects.append();
    rock.kind = kindRollingRock;
    rock.x = hill + 200.0f * float(i);
    rock.y = -2000 + 100.0f * float(i);
    rock.angle = 30.0f * float(i);
    rock.fade = i % 3;
  }
}

void BM_TwoPlayerFrameAtTheHill(benchmark::State& state) {
  LevelDir dir;
  HeadlessPlatform platform(dir.path.string());
  platform.fakePictureSizes = true;
  Game game(platform);
  std::string error;
  if (!startGame(game, error)) return state.SkipWithError(error.c_str());
  buildHillScene(game);
  platform.recording = state.range(0) != 0;
  for (auto _ : state) {
    showPlayFrame(game);
    platform.clearEvents();
  }
  state.counters["objects"] = double(game.world.worldObjects.size());
}
BENCHMARK(BM_TwoPlayerFrameAtTheHill)->Arg(0)->Arg(1)->ArgName("recording");

void BM_TwoPlayerFrameAtTheHillSdlSoftware(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The build's data folder: pictures and levels, only read.
  std::unique_ptr<Platform> platform = makeSdlPlatformAt(KIVORA_BUILD_DIR);
  if (!platform) return state.SkipWithError("SDL cannot start");
  Game game(*platform);
  std::string error;
  if (!platform->selectBackEnd(2) || !platform->openDisplay(1024, 768, 0, -1))
    return state.SkipWithError(platform->lastError().c_str());
  if (rendererName(*platform) != "software") return state.SkipWithError("the software renderer is not in use");
  platform->setMaskColor(255, 255, 255);
  if (!loadAssets(*platform, game.assets, game.frame.gfxSet, error)) return state.SkipWithError(error.c_str());
  buildHillScene(game);
  for (auto _ : state) showPlayFrame(game);
  state.counters["objects"] = double(game.world.worldObjects.size());
}
BENCHMARK(BM_TwoPlayerFrameAtTheHillSdlSoftware)->Unit(benchmark::kMillisecond);

// The places drawn: hill, plateau, boulder field, cave.
constexpr int drawnPlaces[] = {3, 4, 6, 8};

void drawnPlaceArgs(benchmark::internal::Benchmark* b) {
  for (int place : drawnPlaces)
    for (int players : {1, 2}) b->Args({place, players});
  b->ArgNames({"place", "players"});
}

// A game held at a place after the world ran for a while.
void prepare(Game& game, const bench::Place& place, int players, std::unique_ptr<bench::RiderHold>& hold) {
  bench::beginPlay(game, players, TimeOfDay::evening);
  hold = std::make_unique<bench::RiderHold>(game, place);
  bench::warmUp(game, *hold, 4000);
}

void BM_DrawHeadless(benchmark::State& state) {
  const bench::Place& place = bench::busyPlaces()[std::size_t(state.range(0))];
  bench::HeadlessGame h;
  std::unique_ptr<bench::RiderHold> hold;
  prepare(h.game, place, int(state.range(1)), hold);
  for (auto _ : state) showPlayFrame(h.game);
  state.SetLabel(place.name);
}
BENCHMARK(BM_DrawHeadless)->Apply(drawnPlaceArgs)->Unit(benchmark::kMicrosecond);

// The game's own work per frame: the play step and the issuing of the draw calls.
void BM_GameFrameHeadless(benchmark::State& state) {
  const bench::Place& place = bench::busyPlaces()[std::size_t(state.range(0))];
  bench::HeadlessGame h;
  std::unique_ptr<bench::RiderHold> hold;
  prepare(h.game, place, int(state.range(1)), hold);
  for (auto _ : state) {
    runPlayStep(h.game);
    hold->keep();
    showPlayFrame(h.game);
  }
  state.SetLabel(place.name);
}
BENCHMARK(BM_GameFrameHeadless)->Apply(drawnPlaceArgs)->Unit(benchmark::kMicrosecond);

void BM_DrawSdlSoftware(benchmark::State& state) {
  const bench::Place& place = bench::busyPlaces()[std::size_t(state.range(0))];
  bench::DataDir dir;
  std::unique_ptr<Platform> platform = bench::makeDummySdl(dir.root());
  if (!platform) return state.SkipWithError("SDL cannot start");
  Game game(*platform);
  std::string error;
  std::unique_ptr<bench::RiderHold> hold;
  if (!bench::startUnpaced(game, error)) return state.SkipWithError(error.c_str());
  prepare(game, place, int(state.range(1)), hold);
  showPlayFrame(game);  // the first draw makes the textures
  for (auto _ : state) showPlayFrame(game);
  state.SetLabel(place.name);
}
BENCHMARK(BM_DrawSdlSoftware)->Apply(drawnPlaceArgs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
