#!/usr/bin/env bash
# The node build's replay ended by a signal (node ends at once: the replay holds
# its event loop) leaves no private folder, and the folder is made in $TMPDIR.
#
#   node_replay_signals.sh path/to/build-web/kivora.js tests/golden
set -u
program=${1:?usage: $0 path/to/kivora.js golden-folder}
golden=${2:?usage: $0 path/to/kivora.js golden-folder}
work=$(mktemp -d "${TMPDIR:-/tmp}/kivora-node-signals.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
node=(node --no-experimental-fetch)

set -m  # background jobs keep SIGINT, as a terminal's Ctrl+C would reach them
for signal in TERM INT HUP KILL; do
  rm -rf "$work/tmp" && mkdir "$work/tmp"
  TMPDIR=$work/tmp "${node[@]}" "$program" --replay "$golden/two_players.krec" --headless >"$work/out" 2>"$work/err" &
  pid=$!
  for _ in $(seq 400); do
    [[ -n $(ls -A "$work/tmp") ]] && break
    sleep 0.05
  done
  [[ -n $(ls -A "$work/tmp") ]] || fail "no private folder appeared in TMPDIR ($(cat "$work/err"))"
  sleep 0.2
  kill -"$signal" "$pid"
  code=0
  wait "$pid" || code=$?
  [[ $code -eq $((128 + $(kill -l "$signal"))) ]] || fail "SIG$signal: exit $code, not by the signal ($(cat "$work/err"))"
  # The watcher removes the folder once it sees the end of this process.
  for _ in $(seq 100); do
    [[ -z $(ls -A "$work/tmp") ]] && break
    sleep 0.05
  done
  [[ -z $(ls -A "$work/tmp") ]] || fail "SIG$signal left: $(ls -A "$work/tmp")"
  echo "SIG$signal: exit $code, nothing left behind"
done
set +m

# A replay that ends as it should leaves nothing either, and keeps no watcher waiting.
rm -rf "$work/tmp" && mkdir "$work/tmp"
TMPDIR=$work/tmp timeout 120 "${node[@]}" "$program" --replay "$golden/menus_session.krec" --headless >"$work/out" \
  2>"$work/err" || fail "the replay failed: $(cat "$work/err")"
sleep 0.5
[[ -z $(ls -A "$work/tmp") ]] || fail "a finished replay left: $(ls -A "$work/tmp")"
echo "ok: a node replay ended by any signal leaves nothing in TMPDIR"
