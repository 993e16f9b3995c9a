#!/usr/bin/env bash
# The real binary against hostile or unlucky surroundings of its recorded runs:
# a --record destination that cannot take the file (another user's in a sticky
# folder too), recordings that are no files or never end, a broken TMPDIR, a
# file size limit, a memory limit, too few file descriptors, a file name with
# control characters and a replay stopped by any terminating signal. Every case
# ends at once with a clear outcome:
# exit 0, or one line on stderr and exit 1 or 2, never an abort or a hang.
# No display is needed (and none is used: nothing here may open a window).
#
#   files_under_attack.sh path/to/kivora tests/golden
set -u
exe=${1:?usage: $0 path/to/kivora golden-folder}
golden=${2:?usage: $0 path/to/kivora golden-folder}
work=$(mktemp -d "${TMPDIR:-/tmp}/kivora-attack.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

# Runs the game with a time limit; sets code, out and err.
run() {
  code=0
  timeout 60 "$@" >"$work/out" 2>"$work/err" || code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
# A recording that is damaged only at its end, after 1.8 million one-frame spans with their digests:
# reading it takes some 250 MB before the damage shows.
big_recording() {
  local unit='\x01\x05\x06\x01\x02\x05\x06\x01' block="" i v fmt
  for ((i = 0; i < 300; i++)); do block+=$unit; done
  printf -v block "$block"
  printf 'KIVREC\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  for ((i = 1; i <= 3000; i++)); do
    printf '%s\x07' "$block"
    v=$((i * 600)) fmt=""
    while ((v >= 128)); do printf -v fmt '%s\\x%02x' "$fmt" $(((v & 127) | 128)); v=$((v >> 7)); done
    printf -v fmt '%s\\x%02x' "$fmt" "$v"
    printf "$fmt"'\x00\x00\x00\x00\x00\x00\x00\x00'
  done
}
one_line() { [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$1: expected one line on stderr, got: $err"; }

echo "== --record into something that cannot take the file: exit 2 before any window"
long=$work/$(printf 'r%.0s' {1..250})
mkfifo "$work/pipe"
for target in /dev/null "$work/missing/session.krec" "$long" "$work/pipe" "$work"; do
  run "$exe" --record "$target" --window
  [[ $code -eq 2 ]] || fail "--record $target exits $code ($err)"
  one_line "--record $target"
  [[ $err == *"$target"* ]] || fail "--record $target: the message does not name it: $err"
  echo "${target:0:60}: $err" | cut -c1-200
done
[[ -c /dev/null ]] || fail "/dev/null is no longer a device"
[[ -p $work/pipe ]] || fail "the pipe was replaced"
run "$exe" --record "$long" --window
[[ $err == *"name is too long"* ]] || fail "a name too long is not told as such: $err"

echo "== --replay of what is no recording, or one that never ends: exit 2 at once"
for source in /dev/zero /dev/urandom "$work/pipe"; do
  run "$exe" --replay "$source" --headless
  [[ $code -eq 2 ]] || fail "--replay $source exits $code ($err)"
  one_line "--replay $source"
  [[ -z $out ]] || fail "--replay $source printed: $out"
  echo "$err"
done

echo "== TMPDIR missing, a file or empty: the replay still runs"
run "$exe" --replay "$golden/menus_session.krec" --headless
[[ $code -eq 0 ]] || fail "the golden session exits $code ($err)"
expected=$out
touch "$work/a-file"
for tmpdir in "$work/missing" "$work/a-file" ""; do
  TMPDIR=$tmpdir run "$exe" --replay "$golden/menus_session.krec" --headless
  [[ $code -eq 0 && $out == "$expected" ]] || fail "TMPDIR='$tmpdir': exit $code, '$out' ($err)"
done
echo "$expected"

echo "== a file size limit of 0: failed saves, not a death; the replay still reaches the recorded state"
# Only the game runs under the limit; what it prints goes through a pipe, which the limit does not touch.
mkdir "$work/tmp"
TMPDIR=$work/tmp bash -c 'ulimit -f 0 && exec "$0" "$@"' "$exe" --replay "$golden/menus_session.krec" --headless \
  2>&1 | cat >"$work/both"
code=${PIPESTATUS[0]}
grep -v '^kivora: ' "$work/both" >"$work/out"
grep '^kivora: ' "$work/both" >"$work/err"
out=$(cat "$work/out")
err=$(cat "$work/err")
[[ $code -eq 0 && $out == "$expected" ]] || fail "under ulimit -f 0 the replay exits $code, '$out' ($err)"
grep -q 'keys.dat: File too large; the key bindings are kept for this run only' "$work/err" ||
  fail "the failed save is not told: $err"
[[ -z $(ls -A "$work/tmp") ]] || fail "left behind: $(ls -A "$work/tmp")"
head -n 1 "$work/err"

echo "== out of memory while reading a recording: one line, exit 1, no abort"
big_recording >"$work/big.krec"
run "$exe" --replay "$work/big.krec" --headless
[[ $code -eq 2 && $err == *"truncated"* ]] || fail "without a limit the damaged recording exits $code ($err)"
code=0
(ulimit -v 150000 && exec "$exe" --replay "$work/big.krec" --headless) >"$work/out" 2>"$work/err" || code=$?
err=$(cat "$work/err")
[[ $code -eq 1 && $err == "kivora: out of memory" ]] || fail "under ulimit -v the replay exits $code ($err)"
echo "$err"

echo "== a replay stopped by any terminating signal removes its private folder"
set -m  # background jobs keep SIGINT, as a terminal's Ctrl+C would reach them
for signal in TERM INT HUP QUIT USR1 ALRM PIPE XCPU; do
  rm -rf "$work/tmp" && mkdir "$work/tmp"
  TMPDIR=$work/tmp "$exe" --replay "$golden/two_players.krec" --headless >"$work/out" 2>"$work/err" &
  pid=$!
  for _ in $(seq 200); do
    [[ -n $(ls -A "$work/tmp") ]] && break
    sleep 0.05
  done
  [[ -n $(ls -A "$work/tmp") ]] || fail "no private folder appeared"
  sleep 0.2
  kill -"$signal" "$pid"
  code=0
  wait "$pid" || code=$?
  [[ -z $(ls -A "$work/tmp") ]] || fail "SIG$signal left: $(ls -A "$work/tmp")"
  [[ $code -eq $((128 + $(kill -l "$signal"))) ]] || fail "SIG$signal: exit $code, not by the signal ($(cat "$work/err"))"
  echo "SIG$signal: exit $code, nothing left behind"
done
set +m

echo "== out of file descriptors: the replay still removes its private folder"
rm -rf "$work/tmp" && mkdir "$work/tmp"
code=0
(ulimit -n 5 && TMPDIR=$work/tmp exec "$exe" --replay "$golden/menus_session.krec" --headless) >"$work/out" \
  2>"$work/err" || code=$?
[[ $code -eq 0 ]] || fail "ulimit -n 5: exit $code ($(cat "$work/err"))"
[[ -z $(ls -A "$work/tmp") ]] || fail "ulimit -n 5 left: $(ls -A "$work/tmp") ($(cat "$work/err"))"
echo "ulimit -n 5: exit $code, nothing left behind: $(head -c 200 "$work/err")"

echo "== --record over another user's file in a sticky folder: refused at the start"
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
  chmod o+x "$work"
  mkdir -m 1777 "$work/sticky"
  echo theirs >"$work/sticky/session.krec"
  code=0
  setpriv --reuid=65534 --regid=65534 --clear-groups "$exe" --record "$work/sticky/session.krec" --window \
    >"$work/out" 2>"$work/err" || code=$?
  err=$(cat "$work/err")
  [[ $code -eq 2 && $err == *"$work/sticky/session.krec"*"another user's"* ]] ||
    fail "--record into the sticky folder exits $code ($err)"
  [[ $(cat "$work/sticky/session.krec") == theirs ]] || fail "the other user's file was changed"
  echo "$err"
else
  echo "skipped: needs the superuser and setpriv"
fi

echo "== a file name's control characters are printed escaped"
odd=$work/$'gone\n\e[2J'/session.krec
run "$exe" --record "$odd" --window
[[ $code -eq 2 && $err == *'gone\n\x1b[2J/session.krec'* ]] || fail "the name is not escaped: $(printf %q "$err")"
one_line "--record into an odd name"
echo "$err"

echo "PASS"
