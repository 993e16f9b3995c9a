#!/usr/bin/env bash
# Builds in Release (build-perf/) and runs every benchmark of bench/, then,
# when Xvfb is installed, the frame-pacing check and the measurement of the
# real game's processor use on a display (bench/display_cores.sh).
#   bash scripts/bench.sh            everything
#   bash scripts/bench.sh display    only the display measurement
#   bash scripts/bench.sh web        only the browser build in headless Chromium (bench/browser_bench.js)
# Other arguments go to each benchmark (e.g. --benchmark_filter=Hill).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KIVORA_BENCH_BUILD:-build-perf}"
only_display=0
if [[ ${1:-} == web ]]; then
  bash scripts/web.sh --no-serve >/dev/null
  (cd web/test && npm ci --no-audit --no-fund >/dev/null)
  echo "== the browser build in headless Chromium: main menu and two-player play, both renderers"
  exec node bench/browser_bench.js build-web/site build/data 10
fi
if [[ ${1:-} == display ]]; then
  only_display=1
  shift
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if ((!only_display)); then
  for program in "$build"/bench/*_bench; do
    echo "== $(basename "$program")"
    "$program" "$@"
  done
fi
if command -v Xvfb >/dev/null; then
  unset SDL_VIDEODRIVER
  if ((!only_display)); then
    echo "== frame pacing under Xvfb"
    KIVORA_BENCH_BUILD="$build" bash tools/pacing/pacing.sh
  fi
  echo "== the game on a display under Xvfb: main menu and two-player play, both renderers"
  bash bench/display_cores.sh "$build/kivora" "$build/bench/libkivora_present_counter.so" 10
else
  echo "(Xvfb is not installed: no display measurement)"
fi
