#!/usr/bin/env bash
# Checks of the browser build (after `bash scripts/web.sh --no-serve` and the native build):
# the golden runs replayed under node to the same digests as the native game, then
# the page driven in Debian's headless Chromium (screenshots in build/web-artifacts/).
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
# node's own fetch would take the wasm's file path for a URL.
node=(node --no-experimental-fetch)

echo "== golden runs under node"
for recording in tests/golden/*.krec; do
  native=$(build/kivora --replay "$recording" --headless)
  web=$("${node[@]}" build-web/kivora.js --replay "$recording" --headless)
  echo "$(basename "$recording"): $web"
  if [ "$native" != "$web" ]; then
    echo "FAIL: $recording replays differently under node; native: $native" >&2
    exit 1
  fi
done

echo "== a replay under node ended by a signal"
bash tests/e2e/node_replay_signals.sh build-web/kivora.js tests/golden

echo "== the page in headless Chromium"
(cd web/test && npm ci --no-audit --no-fund >/dev/null)
rm -rf build/web-artifacts
# The saves test waits mostly on games played in real time: it runs beside the next two, and
# before the phone test, whose jump wants the processor to itself.
saves_log=$(mktemp)
node web/test/saves_test.js build-web/site build/data build/web-artifacts >"$saves_log" 2>&1 &
saves_pid=$!
trap 'kill "$saves_pid" 2>/dev/null || true; rm -f "$saves_log"' EXIT
node web/test/browser_test.js build-web/site build/data build/web-artifacts
echo "== the leaderboard served by kivora-server, a run watched in the page"
# The run the desktop game sent to a server in ctest's e2e_hiscore_send, so one game goes
# from the player's keys to the watched replay; a recorded one when that test did not run.
sent=build/e2e-artifacts/hiscore_send/run.krun
if [ -s "$sent" ] && [ -x build/kivora-server ]; then
  node web/test/leaderboard_test.js build-web/site build build/kivora-server "$sent" build/web-artifacts
elif [ -x build/kivora-server ] && [ -x build/bench/kivora_record_runs ]; then
  runs=$(mktemp -d)
  build/bench/kivora_record_runs "$runs" >/dev/null
  node web/test/leaderboard_test.js build-web/site build build/kivora-server "$runs/one-player-6.krun" build/web-artifacts
  rm -rf "$runs"
else
  echo "FAIL: the leaderboard test needs build/kivora-server and build/bench/kivora_record_runs" >&2
  exit 1
fi
echo "== the saves in the browser's storage: damage, two tabs, a full storage, two tabs' hiscores"
saves_rc=0
wait "$saves_pid" || saves_rc=$?
cat "$saves_log"
if [ "$saves_rc" -ne 0 ]; then
  echo "FAIL: the saves test (exit $saves_rc)" >&2
  exit 1
fi
echo "== the page on a phone: touch, the first tap, offline"
node web/test/phone_test.js build-web/site build/data build/web-artifacts
