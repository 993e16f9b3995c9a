// Start-up with the SDL back end (dummy video driver, software renderer): from
// the launcher's run click to the first menu frame, that is the game display
// opened, every picture and sound loaded, the tables filled, the level files
// read, and one menu frame drawn and presented. The time is measured around
// exactly that; SDL's own start and end in each iteration stay outside.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_world.h"

namespace {

using namespace kivora;

void BM_StartToFirstMenuFrame(benchmark::State& state) {
  bench::DataDir dir;
  double cpu = 0;
  for (auto _ : state) {
    std::unique_ptr<Platform> platform = bench::makeDummySdl(dir.root());
    if (!platform) return state.SkipWithError("SDL cannot start");
    Game game(*platform);
    game.frame.backEnd = 2;
    std::string error;
    const double cpuFrom = bench::cpuSeconds();
    const auto from = std::chrono::steady_clock::now();
    bool started = startGame(game, error);
    if (started) runFrame(game);
    const auto to = std::chrono::steady_clock::now();
    cpu += bench::cpuSeconds() - cpuFrom;
    if (!started) return state.SkipWithError(error.c_str());
    if (rendererName(*platform) != "software") return state.SkipWithError("the software renderer is not in use");
    state.SetIterationTime(std::chrono::duration<double>(to - from).count());
  }
  // Processor time of the measured part alone (the wall time includes the paced presents).
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
