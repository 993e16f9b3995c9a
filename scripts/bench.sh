#!/usr/bin/env bash
# Builds in Release (build-perf/) and runs every benchmark of bench/, then the
# frame-pacing check under Xvfb when Xvfb is installed. Extra arguments go to
# each benchmark (e.g. --benchmark_filter=Hill).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KIVORA_BENCH_BUILD:-build-perf}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for program in "$build"/bench/*_bench; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
if command -v Xvfb >/dev/null; then
  echo "== frame pacing under Xvfb"
  unset SDL_VIDEODRIVER
  KIVORA_BENCH_BUILD="$build" bash tools/pacing/pacing.sh
fi
