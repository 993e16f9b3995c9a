#!/usr/bin/env bash
# The checks beyond the plain test run: the whole test suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of each
# file-reader fuzzer (libFuzzer, clang) over its kept corpus, the recorded-run reader among them,
# and the browser build: the golden runs under node and the page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer"
# The hiscore server stays out: its verifier runs each replay under an address-space limit and
# Landlock, which AddressSanitizer's shadow memory and LeakSanitizer's reading of /proc cannot live
# with. The game code it runs is covered here, and its run reader by the fuzzer below.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKIVORA_SANITIZE=ON -DKIVORA_ASSETS=OFF -DKIVORA_BENCH=OFF \
  -DKIVORA_SERVER=OFF >/dev/null
# The generated pictures, sounds and levels are the same; share them.
ln -sfn "$PWD/build/data" build-asan/data
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The soak plays fewer games under the sanitizers, which run several times slower.
export KIVORA_SOAK_GAMES=16
# The end-to-end runs drive the normal build, and the whole-course autopilot games take minutes under the
# sanitizers (the soak covers whole games here); neither is repeated. Nor is the night's readability: it
# measures the pictures over some 500 real frames (five minutes here), and the drawing it runs is the render
# and platform tests' own.
ctest --test-dir build-asan --output-on-failure -j"$jobs" -E "e2e|course|night_readability"

echo "== fuzzing the key, score, level and recorded-run file readers"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVORA_FUZZ=ON -DKIVORA_ASSETS=OFF \
  -DKIVORA_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_key_file fuzz_score_file fuzz_level_file \
  fuzz_recording_file
seconds=${KIVORA_FUZZ_SECONDS:-30}
for target in key_file:keys score_file:scores level_file:levels recording_file:recordings; do
  name=${target%%:*}
  corpus=tests/fuzz/corpus/${target##*:}
  work=$(mktemp -d)
  cp -r "$corpus/." "$work/" 2>/dev/null || true
  echo "-- fuzz_$name for ${seconds}s"
  log=$work.log
  rc=0
  ./build-fuzz/tests/fuzz/fuzz_"$name" -max_total_time="$seconds" -print_final_stats=1 "$work" >"$log" 2>&1 || rc=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' "$log" || true
  if [ "$rc" -ne 0 ]; then tail -n 40 "$log"; fi
  rm -f "$log"
  rm -rf "$work"
  if [ "$rc" -ne 0 ]; then echo "fuzz_$name found a fault"; exit 1; fi
done
echo "== the browser build"
bash scripts/web.sh --no-serve
bash web/test/run.sh

echo "== extra checks passed"
