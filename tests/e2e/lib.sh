# Shared by the end-to-end scripts: a private copy of the built game, a virtual
# X display of its own, xdotool input, screenshots kept as artefacts, and
# cleanup of every process started here, whatever way the script ends.
#
#   source lib.sh; e2e_setup NAME path/to/kivora; e2e_start_x; e2e_start_game; ...
#
# Exit codes: 0 pass, 1 fail, 77 skipped (Xvfb missing, or no way to run as an
# unprivileged user where a test needs one).
set -u

e2e_setup() {  # test name, built executable
  E2E_NAME=$1
  E2E_EXE=$(readlink -f "${2:?usage: $0 path/to/kivora}")
  E2E_XPID='' E2E_GPID='' E2E_CODE='' E2E_SHOTS=0
  command -v Xvfb >/dev/null || { echo "skip: Xvfb is not installed"; exit 77; }
  local tool
  for tool in xdotool xdpyinfo import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh)"; exit 1; }
  done
  [[ -x $E2E_EXE && -d $(dirname "$E2E_EXE")/data ]] || { echo "FAIL: no game with a data folder at $E2E_EXE"; exit 1; }
  E2E_ART=$(dirname "$E2E_EXE")/e2e-artifacts/$E2E_NAME
  rm -rf "$E2E_ART" && mkdir -p "$E2E_ART" || { echo "FAIL: cannot create $E2E_ART"; exit 1; }
  E2E_RUN=$(mktemp -d "${TMPDIR:-/tmp}/kivora-e2e.XXXXXX") || { echo "FAIL: no temp dir"; exit 1; }
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM HUP
  E2E_GAME=$E2E_RUN/game
  mkdir "$E2E_GAME" && cp "$E2E_EXE" "$E2E_GAME/kivora" && cp -rL "$(dirname "$E2E_EXE")/data" "$E2E_GAME/" ||
    e2e_fail "cannot copy the game into $E2E_GAME"
  # Every run starts like a first run; a script that wants the files writes them.
  rm -f "$E2E_GAME/data/keys.dat" "$E2E_GAME/data/scores.dat"
  E2E_DATA=$E2E_GAME/data
}

e2e_cleanup() {
  [[ -n $E2E_GPID ]] && kill "$E2E_GPID" 2>/dev/null
  [[ -n $E2E_XPID ]] && kill "$E2E_XPID" 2>/dev/null
  [[ -n $E2E_GPID ]] && wait "$E2E_GPID" 2>/dev/null
  [[ -n $E2E_XPID ]] && wait "$E2E_XPID" 2>/dev/null
  cp "$E2E_RUN"/game-*.txt "$E2E_ART/" 2>/dev/null
  chmod -R u+w "$E2E_RUN" 2>/dev/null
  rm -rf "$E2E_RUN"
}

e2e_fail() {
  echo "FAIL ($E2E_NAME): $*"
  local f
  for f in "$E2E_RUN"/game-stdout.txt "$E2E_RUN"/game-stderr.txt; do
    [[ -s $f ]] && { echo "--- $(basename "$f")"; tail -n 20 "$f"; }
  done
  [[ -n ${E2E_ART:-} ]] && { e2e_shot failure >/dev/null 2>&1; echo "screenshots: $E2E_ART"; }
  exit 1
}

e2e_step() { echo "-- $*"; }

# Xvfb writes its display number once it accepts clients. -noreset: the
# server would otherwise start over when its last client (xdpyinfo below)
# leaves, just as the game connects.
# E2E_SCREEN sets the screen's size (default 1024x768x24).
e2e_start_x() {
  # A random display number: the lowest free one may have just been freed by a
  # test whose dying server then removes the new server's socket.
  local try deadline
  for try in 1 2 3 4 5; do
    : >"$E2E_RUN/display"
    Xvfb ":$((100 + RANDOM % 800))" -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
      3>"$E2E_RUN/display" >"$E2E_RUN/xvfb.txt" 2>&1 &
    E2E_XPID=$!
    deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
      [[ -s $E2E_RUN/display ]] && break
      kill -0 "$E2E_XPID" 2>/dev/null || break
      sleep 0.1
    done
    [[ -s $E2E_RUN/display ]] && break
  done
  [[ -s $E2E_RUN/display ]] || e2e_fail "Xvfb did not start: $(tail -n 3 "$E2E_RUN/xvfb.txt")"
  export DISPLAY=":$(head -n 1 "$E2E_RUN/display")"
  deadline=$((SECONDS + 30))
  until xdpyinfo >/dev/null 2>&1; do
    ((SECONDS < deadline)) || e2e_fail "Xvfb on $DISPLAY does not answer"
    kill -0 "$E2E_XPID" 2>/dev/null || e2e_fail "Xvfb ended: $(tail -n 3 "$E2E_RUN/xvfb.txt")"
    sleep 0.1
  done
}

# Starts the game; arguments, if any, are a command prefix (another user, an
# environment). E2E_START_DIR and E2E_START_EXE change the folder it starts in
# and the program (default: the private copy). On the test's own display it
# waits until the game shows a window or ends: a game that found no display
# while that display answers lost a race with the X server, not a fault of
# the game's, and is started again (twice at most).
e2e_start_game() {
  local restarts deadline
  for restarts in 0 1 2; do
    (cd "${E2E_START_DIR:-$E2E_GAME}" && SDL_AUDIODRIVER=dummy exec "$@" "${E2E_START_EXE:-./kivora}" \
      >"$E2E_RUN/game-stdout.txt" 2>"$E2E_RUN/game-stderr.txt") &
    E2E_GPID=$!
    [[ -n $E2E_XPID ]] || return 0
    deadline=$((SECONDS + 30))
    while e2e_running && ((SECONDS < deadline)); do
      [[ -n $(xdotool search --onlyvisible --name . 2>/dev/null) ]] && return 0
      sleep 0.1
    done
    e2e_running && return 0
    grep -q 'no display found' "$E2E_RUN/game-stderr.txt" && xdpyinfo >/dev/null 2>&1 || return 0
    ((restarts < 2)) || return 0
    wait "$E2E_GPID"
    cp "$E2E_RUN/game-stderr.txt" "$E2E_RUN/game-stderr-$((restarts + 1)).txt"
    echo "note: the game found no display on $DISPLAY; starting it again"
  done
}

# Sets runner=() to the command prefix that runs the game as an unprivileged
# user: root ignores file modes, so as root the game runs as nobody. Exits 77
# (skip) when that is not possible.
e2e_unprivileged_runner() {
  runner=()
  [[ $(id -u) == 0 ]] || return 0
  if id nobody >/dev/null 2>&1 && setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups true 2>/dev/null; then
    runner=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  elif id nobody >/dev/null 2>&1 && runuser -u nobody -- true 2>/dev/null; then
    runner=(runuser -u nobody --)
  else
    echo "skip: running as root and cannot run the game as an unprivileged user"
    exit 77
  fi
}

e2e_running() { [[ -n $E2E_GPID ]] && kill -0 "$E2E_GPID" 2>/dev/null; }

# Waits up to the given seconds for the game to end; sets E2E_CODE.
e2e_wait_exit() {
  local deadline=$((SECONDS + $1))
  while ((SECONDS < deadline)); do
    e2e_running || break
    sleep 0.1
  done
  e2e_running && return 1
  wait "$E2E_GPID"
  E2E_CODE=$?
  E2E_GPID=''
  return 0
}

# Prints the id of the first visible window whose name matches, waiting up to
# the given seconds; fails when the game ends first.
e2e_window() {
  local w deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [[ -n $w ]] && { echo "$w"; return 0; }
    e2e_running || return 1
    sleep 0.1
  done
  return 1
}

# The launcher window, once its first frame is on the screen: input sent
# while it still loads its pictures arrives in one batch, press and release
# together, and the launcher never sees the click. Its id is kept for
# e2e_game_window.
e2e_launcher() {  # seconds; prints the window id
  local w X Y deadline=$((SECONDS + $1))
  w=$(e2e_window 'Startup menu' "$1") || return 1
  echo "$w" >"$E2E_RUN/launcher-id"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  while ((SECONDS < deadline)); do
    e2e_far "$(e2e_mean $((X + 80)) $((Y + 130)) 480 40)" "0 0 0" 30 && { echo "$w"; return 0; }
    e2e_running || return 1
    sleep 0.3
  done
  return 1
}

# The game's display: a visible window titled Kivora that is not the
# launcher's (the launcher takes that title a moment before it closes).
e2e_game_window_now() {
  local w launcher
  launcher=$(cat "$E2E_RUN/launcher-id" 2>/dev/null)
  for w in $(xdotool search --onlyvisible --name '^Kivora$' 2>/dev/null); do
    [[ $w != "$launcher" ]] && { echo "$w"; return 0; }
  done
  return 1
}

# Prints the id of the game's display, waiting up to the given seconds.
e2e_game_window() {  # seconds
  local deadline=$((SECONDS + $1))
  while ((SECONDS < deadline)); do
    e2e_game_window_now && return 0
    e2e_running || return 1
    sleep 0.2
  done
  e2e_game_window_now
}

# Clicks the launcher's run button until the game's display opens: again
# while the launcher still shows as itself some seconds after a click (a
# click the busy launcher never saw), at most three times.
e2e_run() {  # launcher window id
  local deadline=$((SECONDS + 90)) clicks=0 last=-100
  while ((SECONDS < deadline)); do
    e2e_game_window_now >/dev/null && return 0
    e2e_running || return 1
    if ((clicks < 3 && SECONDS - last >= 8)) && [[ $(xdotool getwindowname "$1" 2>/dev/null) == *Startup* ]]; then
      ((clicks > 0)) && echo "note: no game display after click $clicks on run"
      e2e_click 320 150 "$1"
      clicks=$((clicks + 1)) last=$SECONDS
    fi
    sleep 0.2
  done
  return 1
}

# Mean colour of the menu background (menu.png tiled from the top-left) in
# the patch E2E_MENU_PATCH: left of the buttons on every menu screen.
E2E_MENU_PATCH=(10 170 100 80)
e2e_menu_colour() {  # picture set (default 1)
  local tile=$E2E_DATA/gfx-${1:-1}/menu.png
  [[ -s $tile ]] || return 1
  # Tile it over the screen's corner, then crop the patch.
  convert -size $((E2E_MENU_PATCH[0] + E2E_MENU_PATCH[2]))x$((E2E_MENU_PATCH[1] + E2E_MENU_PATCH[3])) tile:"$tile" \
    -crop "${E2E_MENU_PATCH[2]}x${E2E_MENU_PATCH[3]}+${E2E_MENU_PATCH[0]}+${E2E_MENU_PATCH[1]}" +repage \
    -scale '1x1!' -depth 8 txt:- 2>/dev/null |
    sed -n -E '2s/^[^(]*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/p' | awk 'NF == 3 {printf "%d %d %d\n", $1, $2, $3}'
}

# True while a menu screen (main menu, keys, hiscores) is on the display.
e2e_on_menu() {  # picture set (default 1)
  local want
  want=$(e2e_menu_colour "${1:-1}") || return 1
  e2e_near "$(e2e_mean "${E2E_MENU_PATCH[@]}")" "$want" 24
}

# Waits up to the given seconds for a menu screen to show.
e2e_menu() {  # seconds [picture set]
  e2e_until "$1" e2e_on_menu "${2:-1}"
}

# Waits up to the given seconds until a screen rectangle looks the same
# (within a little) in two looks half a second apart: a glow or a fade has
# run its course.
e2e_steady() {  # seconds x y w h
  local deadline=$((SECONDS + $1)) before now
  shift
  before=$(e2e_mean "$@")
  while ((SECONDS < deadline)); do
    sleep 0.5
    now=$(e2e_mean "$@")
    e2e_near "$now" "$before" 6 && return 0
    e2e_running || return 1
    before=$now
  done
  return 1
}

# Input. The game samples once per frame and misses a press released within
# the same frame, so buttons and keys stay down for several frames.
e2e_click() {  # x y [window]: left click, in the window's or the screen's pixels
  if [[ $# -ge 3 ]]; then xdotool mousemove --window "$3" "$1" "$2"; else xdotool mousemove "$1" "$2"; fi
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
  sleep 0.2
}

e2e_key() {  # key names, each pressed and released in turn
  local k
  for k in "$@"; do
    xdotool keydown "$k"
    sleep 0.2
    xdotool keyup "$k"
    sleep 0.15
  done
}

# Runs an input command until a screen rectangle changes colour, at most three
# times: a press that lands while the game is busy with a long frame, or on
# a focus change (which releases everything), can go unseen.
e2e_until_changed() {  # x y w h command...
  local region=("$1" "$2" "$3" "$4") before try
  shift 4
  before=$(e2e_mean "${region[@]}")
  [[ -n $before ]] || return 1
  for try in 1 2 3; do
    "$@"
    e2e_until 8 eval 'e2e_far "$(e2e_mean "${region[@]}")" "$before" 15' && return 0
    e2e_running || return 1
    echo "note: no change on the screen after try $try of: $*"
  done
  return 1
}

e2e_quit_keys() {  # Left Alt + Q
  xdotool keydown Alt_L
  sleep 0.1
  xdotool keydown q
  sleep 0.3
  xdotool keyup q
  xdotool keyup Alt_L
}

e2e_shot() {  # name: a screenshot of the whole display, kept as an artefact
  E2E_SHOTS=$((E2E_SHOTS + 1))
  local file
  file=$E2E_ART/$(printf '%02d' "$E2E_SHOTS")-$1.png
  import -window root "$file" && echo "$file"
}

# Mean colour of a screen rectangle as "r g b" (0..255); nothing on failure.
e2e_mean() {  # x y w h
  import -window root -crop "$3x$4+$1+$2" miff:- 2>/dev/null |
    convert - +repage -scale '1x1!' -depth 8 txt:- 2>/dev/null |
    sed -n -E '2s/^[^(]*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/p' | awk 'NF == 3 {printf "%d %d %d\n", $1, $2, $3}'
}

# True when two "r g b" colours lie within a summed channel distance; false
# when either is missing, so a failed look never passes for a match.
e2e_near() {  # colour colour tolerance
  local a=($1) b=($2)
  ((${#a[@]} == 3 && ${#b[@]} == 3)) || return 1
  local d=$((a[0] - b[0])) e=$((a[1] - b[1])) f=$((a[2] - b[2]))
  (((d < 0 ? -d : d) + (e < 0 ? -e : e) + (f < 0 ? -f : f) <= $3))
}

# The opposite of e2e_near, equally false when either colour is missing.
e2e_far() {  # colour colour tolerance
  local a=($1) b=($2)
  ((${#a[@]} == 3 && ${#b[@]} == 3)) && ! e2e_near "$1" "$2" "$3"
}

# Waits up to the given seconds for a condition (a command) to hold; once the
# game has ended, the condition gets one last look.
e2e_until() {  # seconds command...
  local deadline=$((SECONDS + $1))
  shift
  while ((SECONDS < deadline)); do
    "$@" && return 0
    e2e_running || { "$@"; return; }
    sleep 0.2
  done
  "$@"
}

# Little-endian int32 at a byte offset of a file.
e2e_int32() {  # file offset
  od -An -v -t u1 -j "$2" -N 4 "$1" |
    awk '{ if (NF != 4) exit; v = $1 + 256 * ($2 + 256 * ($3 + 256 * $4)); if (v >= 2147483648) v -= 4294967296; print v }'
}

e2e_size() { stat -c %s "$1" 2>/dev/null || echo missing; }

# From the main menu: opens the key screen and binds the key row at screen y to a key.
e2e_rebind() {  # row y, xdotool key name
  local top=$(($1 - 7))
  # The button glows under the pointer and a row lights up: only the click may count.
  xdotool mousemove 512 446 && e2e_steady 20 320 436 40 20
  e2e_until_changed 320 436 40 20 e2e_click 512 446 || e2e_fail "KEYS did not open the key screen"
  # The row's key name turns to "PRESS A KEY.." and then to the new key.
  xdotool mousemove 512 "$1" && e2e_steady 20 520 "$top" 130 14
  e2e_until_changed 520 "$top" 130 14 e2e_click 512 "$1" || e2e_fail "a click on the key row at y $1 started no capture"
  e2e_shot key-capture >/dev/null
  e2e_until_changed 520 "$top" 130 14 e2e_key "$2" || e2e_fail "$2 did not end the capture"
  e2e_shot key-bound >/dev/null
}

# Screens are told apart by the mean colour of the patch left of the menu
# buttons (the caller's patch=(x y w h), E2E_MENU_PATCH): menu background on
# every menu screen (menu_ref, e2e_on_menu), plain sky in play by day
# (play_ref), the tiled death picture at game over, the darkened sky under the
# pause. While a crashed rider is dying its view is blacked out: that is play too.
e2e_game_over_look() {
  local m
  m=$(e2e_mean "${patch[@]}")
  e2e_far "$m" "$play_ref" 60 && e2e_far "$m" "$menu_ref" 60 && e2e_far "$m" "0 0 0" 12
}

# A one-player game left alone: six crashes at the first obstacle, the
# game-over screen, then the menus. Fails past the given seconds.
e2e_game_over_to_menu() {  # seconds
  local deadline=$((SECONDS + $1)) seen=0
  while ! e2e_on_menu; do
    e2e_running || e2e_fail "the game ended during play"
    ((SECONDS < deadline)) || e2e_fail "no game over within $1 s"
    if ((!seen)) && e2e_game_over_look; then
      seen=1
      e2e_shot game-over >/dev/null
    fi
    sleep 0.5
  done
  ((seen)) || e2e_fail "the menus came back without a game-over screen"
}

# Row 1 of a score file: "name|score text" (block 1 lengths, block 2
# names, block 3 lengths, block 4 score texts).
e2e_score_row1() {  # file
  local f=$1 i len names=0 n1 s1
  n1=$(e2e_int32 "$f" 0)
  for i in $(seq 0 8); do
    len=$(e2e_int32 "$f" $((4 * i)))
    [[ $len =~ ^[0-9]+$ ]] && ((len <= 255)) || return 1
    names=$((names + len))
  done
  s1=$(e2e_int32 "$f" $((36 + names)))
  [[ $s1 =~ ^[0-9]+$ ]] && ((s1 <= 255)) || return 1
  printf '%s|%s\n' "$(dd if="$f" bs=1 skip=36 count="$n1" 2>/dev/null)" \
    "$(dd if="$f" bs=1 skip=$((72 + names)) count="$s1" 2>/dev/null)"
}

# On the hiscore screen with a name pending: types KIVA, commits it with
# Enter and waits until row 1 of the score file holds it with a positive score.
# Sets row to that row ("name|score text").
e2e_commit_name_kiva() {  # score file
  local file=$1  # by name: the wait below evaluates its test inside e2e_until
  e2e_key k i v a
  e2e_shot hiscore-typed >/dev/null
  e2e_key Return
  e2e_until 30 eval '[[ $(e2e_score_row1 "$file") == KIVA\|* ]]' ||
    e2e_fail "row 1 of $file is '$(e2e_score_row1 "$file")', not KIVA"
  row=$(e2e_score_row1 "$file")
  [[ ${row#*|} =~ ^[0-9]+$ && ${row#*|} -gt 0 ]] || e2e_fail "row 1 score text '${row#*|}' is not a positive number"
  echo "row 1: $row"
  e2e_shot hiscore-committed >/dev/null
}

# The key and score files a first run writes, byte for byte: ten key codes;
# nine "EMPTY" rows scoring "0".
e2e_default_files() {  # folder
  local code
  for code in 37 39 38 40 163 83 70 69 68 81; do printf "\\x$(printf %02x "$code")\\x00\\x00\\x00"; done >"$1/keys.dat"
  {
    for _ in $(seq 9); do printf '\x05\x00\x00\x00'; done
    for _ in $(seq 9); do printf 'EMPTY'; done
    for _ in $(seq 9); do printf '\x01\x00\x00\x00'; done
    for _ in $(seq 9); do printf '0'; done
  } >"$1/scores.dat"
}
