// Frame pacing as a player gets it: opens the game display as the game does
// (full screen, 1024 x 768, by default the second renderer, which is the
// software one here) and runs the main loop over a two-player game for some
// seconds, riders held at the busy places of the course in turn, or over the
// main menu. Prints the intervals between the returns of successive frames,
// which is present plus pacing. Also the program to profile a frame with.
//
//   kivora_pacing [seconds] [play|menu] [renderer 1|2]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_world.h"

using namespace kivora;

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const std::string what = argc > 2 ? argv[2] : "play";
  const int backEnd = argc > 3 ? std::atoi(argv[3]) : 2;
  if (seconds <= 0 || (what != "play" && what != "menu") || (backEnd != 1 && backEnd != 2)) {
    std::fprintf(stderr, "usage: kivora_pacing [seconds] [play|menu] [renderer 1|2]\n");
    return 2;
  }
  const bool menu = what == "menu";
  bench::DataDir dir;
  std::unique_ptr<Platform> platform = makeSdlPlatformAt(dir.root());
  if (!platform) return 1;
  Game game(*platform);
  game.frame.backEnd = backEnd;
  std::string error;
  if (!startGame(game, error)) {
    std::fprintf(stderr, "kivora_pacing: %s\n", error.c_str());
    return 1;
  }
  if (!menu) bench::beginPlay(game, 2, TimeOfDay::evening);

  using clock = std::chrono::steady_clock;
  std::vector<double> intervals;
  const auto begin = clock::now();
  const double cpuFrom = bench::cpuSeconds();
  auto last = begin;
  std::size_t placeIndex = 0;
  auto hold = std::make_unique<bench::RiderHold>(game, bench::busyPlaces()[0]);
  while (std::chrono::duration<double>(last - begin).count() < seconds) {
    // A new place every second, each of the nine in turn.
    std::size_t due = std::size_t(std::chrono::duration<double>(last - begin).count()) % bench::busyPlaces().size();
    if (!menu && due != placeIndex) {
      placeIndex = due;
      hold = std::make_unique<bench::RiderHold>(game, bench::busyPlaces()[placeIndex]);
    }
    if (!runFrame(game)) break;
    if (!menu) hold->keep();
    auto now = clock::now();
    intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  const double wall = std::chrono::duration<double>(last - begin).count();
  const double cpu = bench::cpuSeconds() - cpuFrom;
  if (intervals.size() < 2) {
    std::fprintf(stderr, "kivora_pacing: too few frames\n");
    return 1;
  }
  intervals.erase(intervals.begin());  // the first one includes the setting up
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) { return sorted[std::size_t(q * double(sorted.size() - 1) + 0.5)]; };
  double sum = 0;
  int late = 0;
  for (double v : intervals) sum += v, late += v > 18.0 ? 1 : 0;
  const double frames = double(intervals.size() + 1);
  std::printf("renderer %s, %.0f frames in %.2f s (%.2f per second), processor busy %.0f %% (%.2f ms a frame)\n",
              rendererName(*platform).c_str(), frames, wall, frames / wall, 100 * cpu / wall, 1000 * cpu / frames);
  std::printf("present interval ms: median %.2f  mean %.2f  p5 %.2f  p95 %.2f  min %.2f  max %.2f  over 18 ms: %d\n",
              at(0.5), sum / double(intervals.size()), at(0.05), at(0.95), sorted.front(), sorted.back(), late);
  return 0;
}
