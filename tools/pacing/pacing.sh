#!/usr/bin/env bash
# Frame pacing under Xvfb: builds the pacing program in Release (build-perf/)
# and runs a two-player game on a virtual 1024 x 768 screen for some seconds
# (10 by default), then prints the median and spread of the present intervals.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-10}"
build="${KIVORA_BENCH_BUILD:-build-perf}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target kivora_pacing kivora_data >/dev/null

# Xvfb picks a free display and tells its number on a pipe.
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 10 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$build/bench/kivora_pacing" "$seconds"
