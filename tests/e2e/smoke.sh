#!/usr/bin/env bash
# Starts the built game under a virtual X display from a copy of the build
# (binary and data), clicks the launcher's run button, lets the game come up
# and leaves with Left Alt + Q. Passes when the game ends with exit code 0.
# Exit 77 (skipped) only when Xvfb is not installed.
set -u
exe=$(readlink -f "${1:?usage: smoke.sh path/to/kivora}")
command -v Xvfb >/dev/null || { echo "skip: Xvfb is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }

run=$(mktemp -d)
xpid='' gpid=''
cleanup() {
  [[ -n $gpid ]] && kill "$gpid" 2>/dev/null
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [[ -f $run/log.txt ]] && { echo "--- game output"; cat "$run/log.txt"; }
  exit 1
}

cp "$exe" "$run/" || fail "cannot copy $exe"
cp -r "$(dirname "$exe")/data" "$run/" || fail "no data folder beside $exe"
rm -f "$run/data/keys.dat" "$run/data/scores.dat"

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$run/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [[ -s $run/display ]] && break; sleep 0.1; done
[[ -s $run/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$run/display")"

(cd "$run" && SDL_AUDIODRIVER=dummy exec "./$(basename "$exe")" >"$run/log.txt" 2>&1) &
gpid=$!

wait_window() {  # name pattern, tenths of a second
  for _ in $(seq "$2"); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [[ -n $w ]] && { echo "$w"; return 0; }
    kill -0 "$gpid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

launcher=$(wait_window 'Startup menu' 150) || fail "the launcher window did not appear"
sleep 0.5
xdotool mousemove --window "$launcher" 320 150 && sleep 0.1
xdotool mousedown 1 && sleep 0.1 && xdotool mouseup 1
wait_window '^Kivora$' 150 >/dev/null || fail "the game display did not open"
sleep 3  # loading and the first menu frames
kill -0 "$gpid" 2>/dev/null || { wait "$gpid"; fail "the game ended on its own with exit code $?"; }

xdotool keydown Alt_L keydown q && sleep 0.3 && xdotool keyup q keyup Alt_L
for _ in $(seq 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$gpid" 2>/dev/null && fail "the game did not end after Left Alt + Q"
wait "$gpid"
code=$?
gpid=''
[[ $code -eq 0 ]] || fail "exit code $code"
echo "ok: launcher, run, game display, Left Alt + Q, exit code 0"
