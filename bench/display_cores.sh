#!/usr/bin/env bash
# Processor time and frame rate of the real game on a virtual X display, as a
# player's machine sees them: the game is started through its launcher, left
# on the main menu, then put into a two-player game with both riders held at
# speed, once per renderer. Cores used = processor time of the whole process
# (every thread, from /proc/PID/stat) / wall time; frames per second from a
# counter preloaded into the process. Also the start-up, from the run click to
# the first menu frame. When /usr/games/supertux2 is installed, its title
# screen is measured the same way as a peer and the ratios printed.
#
#   display_cores.sh path/to/kivora path/to/libkivora_present_counter.so [seconds]
set -u
game_exe=$(readlink -f "${1:?usage: $0 path/to/kivora path/to/libkivora_present_counter.so [seconds]}")
counter=$(readlink -f "${2:?usage: $0 path/to/kivora path/to/libkivora_present_counter.so [seconds]}")
seconds=${3:-10}
lib=$(dirname "$(readlink -f "$0")")/../tests/e2e/lib.sh
peer=/usr/games/supertux2
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# Processor ticks (user + system) of a process, all threads; the name field may hold spaces.
ticks() { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13}'; }
presents() { od -An -t u8 -N 8 "$1" 2>/dev/null | tr -d ' '; }
now_ns() { date +%s%N; }

# Prints "cores frames-per-second cpu-ms-per-frame" for a running process over
# the given seconds. The last figure holds best on a busy machine.
measure() {  # pid present-log seconds
  local hz c0 c1 p0 p1 t0 t1
  hz=$(getconf CLK_TCK)
  c0=$(ticks "$1") p0=$(presents "$2") t0=$(now_ns)
  sleep "$3"
  c1=$(ticks "$1") p1=$(presents "$2") t1=$(now_ns)
  [[ -n $c0 && -n $c1 && -n $p0 && -n $p1 ]] || return 1
  awk -v c="$((c1 - c0))" -v hz="$hz" -v p="$((p1 - p0))" -v ns="$((t1 - t0))" \
    'BEGIN { printf "%.3f %.1f %.2f\n", c / hz / (ns / 1e9), p / (ns / 1e9), p ? c / hz * 1000 / p : 0 }'
}

# Milliseconds from a clock reading to the first menu frame: the first present
# after the score file was written, which the first menu frame does.
first_menu_frame_ms() {  # present-log click-ns score-file
  local n written
  written=$(stat -c %.9Y "$3" 2>/dev/null) || return 0
  n=$(presents "$1")
  ((n > 16384)) && n=16384
  od -An -v -t u8 -j 8 -N $((n * 8)) "$1" | tr -s ' ' '\n' | awk -v from="$2" -v written="${written/./}" '
    NF && !at && $1 >= written { at = $1 }
    END { if (at) printf "%.0f\n", (at - from) / 1e6 }'
}

report() {  # label cores fps cpu-ms-per-frame
  printf '%-28s cores %6s   frames/s %5s   processor ms/frame %6s\n' "$1" "$2" "$3" "$4"
  echo "$1|$2" >>"$results"
}

# Like e2e_until_changed, for small changes (a digit, a label): one click at a
# time, so a toggle is never clicked twice unseen.
click_until_changed() {  # "x y w h" command...
  local region=($1) before try
  shift
  before=$(e2e_mean "${region[@]}")
  for try in 1 2 3; do
    "$@"
    e2e_until 4 eval 'e2e_far "$(e2e_mean "${region[@]}")" "$before" 6' && return 0
  done
  return 1
}

run_game() {  # renderer: opengl or software
  (
    # shellcheck source=/dev/null
    source "$lib"
    e2e_setup "display-cores-$1" "$game_exe"
    log=$E2E_RUN/presents
    e2e_start_x
    e2e_start_game env LD_PRELOAD="$counter" KIVORA_PRESENT_LOG="$log"
    launcher=$(e2e_launcher 30) || e2e_fail "the launcher window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$launcher")"
    if [[ $1 == software ]]; then
      sleep 0.5
      click_until_changed "$((X + 140)) $((Y + 238)) 360 24" e2e_click 320 210 "$launcher" ||
        e2e_fail "the renderer did not switch"
    fi
    # The click's own time starts the start-up clock; the launcher acts on the press.
    xdotool mousemove --window "$launcher" 320 150
    sleep 0.3
    click=$(now_ns)
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    e2e_window '^Kivora$' 10 >/dev/null || e2e_fail "the game display did not open after run"
    e2e_until 60 test -s "$E2E_DATA/scores.dat" || e2e_fail "the main menu did not come up"
    grep -q 'instead' "$E2E_RUN/game-stderr.txt" && e2e_fail "the $1 renderer was not used: $(cat "$E2E_RUN/game-stderr.txt")"
    startup=$(first_menu_frame_ms "$log" "$click" "$E2E_DATA/scores.dat")
    printf '%-28s %s ms\n' "$1 start-up to menu" "${startup:-?}"
    xdotool mousemove 700 700
    sleep 2
    read -r cores fps ms < <(measure "$E2E_GPID" "$log" "$seconds") || e2e_fail "the game ended while measured"
    report "$1 main menu" "$cores" "$fps" "$ms"
    e2e_shot main-menu >/dev/null

    # Two players: hover the option first (it lights up), then click it.
    xdotool mousemove 400 293 && sleep 0.5
    click_until_changed "460 287 10 12" e2e_click 400 293 || e2e_fail "the player count did not change"
    e2e_until_changed 10 170 100 80 e2e_click 512 246 || e2e_fail "START did not start a game"
    xdotool mousemove 1023 767
    # Both riders at top speed: speed toggle and forward, held.
    xdotool keydown Control_R keydown Right keydown q keydown f
    sleep 1
    read -r cores fps ms < <(measure "$E2E_GPID" "$log" "$seconds") || e2e_fail "the game ended while measured"
    report "$1 two players" "$cores" "$fps" "$ms"
    e2e_shot two-players >/dev/null
    xdotool keyup f keyup q keyup Right keyup Control_R
    e2e_quit_keys
    e2e_wait_exit 10 || e2e_fail "the game did not end on Left Alt + Q"
    [[ $E2E_CODE == 0 ]] || e2e_fail "the game ended with code $E2E_CODE"
  ) | grep -v '^-- '
}

run_peer() {
  (
    # shellcheck source=/dev/null
    source "$lib"
    E2E_NAME=display-cores-peer E2E_XPID='' E2E_GPID='' E2E_SHOTS=0
    E2E_RUN=$(mktemp -d) E2E_ART=$(dirname "$game_exe")/e2e-artifacts/display-cores-peer
    mkdir -p "$E2E_ART"
    # The peer may linger on a polite request.
    trap 'kill -9 "$E2E_GPID" 2>/dev/null; e2e_cleanup' EXIT
    log=$E2E_RUN/presents
    e2e_start_x
    mkdir -p "$E2E_RUN/home"
    (cd "$E2E_RUN" && HOME="$E2E_RUN/home" XDG_DATA_HOME="$E2E_RUN/home" SDL_AUDIODRIVER=dummy \
      LD_PRELOAD="$counter" KIVORA_PRESENT_LOG="$log" exec "$peer" >"$E2E_RUN/game-stdout.txt" 2>"$E2E_RUN/game-stderr.txt") &
    E2E_GPID=$!
    # The title screen loads its world after the first frames.
    e2e_until 60 eval '[[ $(presents "$log") -gt 0 ]]' || e2e_fail "no frame from $peer"
    sleep 8
    read -r cores fps ms < <(measure "$E2E_GPID" "$log" "$seconds") || e2e_fail "$peer ended while measured"
    report "peer title screen" "$cores" "$fps" "$ms"
    e2e_shot peer-title >/dev/null
  ) | grep -v '^-- '
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before"
run_game opengl
run_game software
if [[ -x $peer ]]; then
  run_peer
  awk -F'|' '/^peer/ { peer = $2 } { v[$1] = $2 } END {
    if (peer > 0) for (k in v) if (k !~ /^peer/) printf "%-28s %.2f of the peer\n", k, v[k] / peer }' "$results" | sort
else
  echo "($peer is not installed: no peer figure)"
fi
echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) after"
