// Peak resident memory of a two-player game on the SDL back end (dummy video
// driver, software renderer, the build's pictures): start-up, then 300 frames
// at the busiest place of each of the nine levels, every frame stepped, drawn
// and presented. Reads VmHWM once; runs alone in its own process.
#include <benchmark/benchmark.h>

#include "app/main_loop.h"
#include "bench_world.h"

namespace {

using namespace kivora;

constexpr int framesPerPlace = 300;

void BM_PeakMemoryTwoPlayers(benchmark::State& state) {
  bench::DataDir dir;
  for (auto _ : state) {
    std::unique_ptr<Platform> platform = bench::makeDummySdl(dir.root());
    if (!platform) return state.SkipWithError("SDL cannot start");
    Game game(*platform);
    std::string error;
    if (!bench::startUnpaced(game, error)) return state.SkipWithError(error.c_str());
    state.counters["started_MB"] = double(bench::statusKb("VmHWM")) / 1024;
    bench::beginPlay(game, 2, TimeOfDay::evening);
    int frames = 0;
    for (const bench::Place& place : bench::busyPlaces()) {
      bench::RiderHold hold(game, place);
      for (int i = 0; i < framesPerPlace; ++i, ++frames) {
        runPlayStep(game);
        hold.keep();
        showPlayFrame(game);
      }
    }
    state.counters["frames"] = frames;
    state.counters["VmHWM_MB"] = double(bench::statusKb("VmHWM")) / 1024;
    state.counters["VmRSS_MB"] = double(bench::statusKb("VmRSS")) / 1024;
  }
}
BENCHMARK(BM_PeakMemoryTwoPlayers)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
