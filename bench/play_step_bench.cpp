// Cost of the play step alone (no drawing). BM_PlayStep: one or two riders in
// the falling-boulder field of a world filled with obstacles in every slot of
// every level file. BM_PlayStepAt: the real levels, riders held at the busiest
// place of each level with the hazards under way. Headless platform, fake
// picture sizes, recording off.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/game.h"
#include "app/main_loop.h"
#include "bench_world.h"
#include "game/play_frame.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace kivora;

struct TempRoot {
  std::filesystem::path path;
  TempRoot() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("kivora-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path / "data");
  }
  ~TempRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

constexpr float fieldStart = float(levelBase(7)) + 1500;

// Every slot of rows 1 to 6 of every level holds an obstacle: 2700 objects.
void fillLevelTable(World& w) {
  for (auto& level : w.levelTable)
    for (std::size_t row = 0; row < 6; ++row)
      for (std::size_t column = 0; column < levelColumns; ++column)
        level[row][column] = int((column + 1) * 300 + (row + 1) * 37);
}

void startBusyGame(Game& game, HeadlessPlatform& platform, int players) {
  std::string error;
  if (!startGame(game, error)) throw std::runtime_error(error);
  platform.recording = false;
  game.world.random.seed(5);
  fillLevelTable(game.world);
  game.menu.playerCount = players;
  game.frame.gameMode = modePlaying;
  game.world.newGame = true;
  runPlayStep(game);
  game.world.players.visit([&](Player& p) {
    p.lives = 1 << 30;  // never out
    p.stage = stageBoulderField;
    p.banner.level = 7;
    p.camera.x = fieldStart + 400.0f * float(p.playerNo - 1);
    p.x = p.camera.x + 200;
  });
  for (int i = 0; i < 400; ++i) runPlayStep(game);  // let the boulders gather
}

void BM_PlayStep(benchmark::State& state) {
  TempRoot root;
  HeadlessPlatform platform(root.path.string());
  platform.fakePictureSizes = true;
  Game game(platform);
  const int players = int(state.range(0));
  startBusyGame(game, platform, players);

  for (auto _ : state) {
    runPlayStep(game);
    // Stay in the field rather than ride on to the crossing.
    game.world.players.visit([](Player& p) {
      if (p.camera.x > fieldStart + 10000) {
        p.camera.x -= 9000;
        p.x -= 9000;
      }
    });
  }
  state.counters["objects"] = double(game.world.worldObjects.size());
  state.counters["players"] = double(game.world.players.size());
}
BENCHMARK(BM_PlayStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Arguments: the place (index into busyPlaces) and the number of players.
void BM_PlayStepAt(benchmark::State& state) {
  const bench::Place& place = bench::busyPlaces()[std::size_t(state.range(0))];
  bench::HeadlessGame h;
  bench::beginPlay(h.game, int(state.range(1)));
  bench::RiderHold hold(h.game, place);
  bench::warmUp(h.game, hold, 4000);
  for (auto _ : state) {
    runPlayStep(h.game);
    hold.keep();
  }
  state.SetLabel(place.name);
  state.counters["objects"] = double(h.game.world.worldObjects.size());
  state.counters["rocks"] = bench::countKind(h.game.world, kindRollingRock);
  state.counters["boulders"] = bench::countKind(h.game.world, kindBoulder);
  state.counters["stars"] = double(h.game.world.crashStars.size());
  state.counters["birds"] = double(h.game.world.birds.size());
  state.counters["x"] = double(hold.x());
}
BENCHMARK(BM_PlayStepAt)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {1, 2}})
    ->ArgNames({"place", "players"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
