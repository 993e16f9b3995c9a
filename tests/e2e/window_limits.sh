#!/usr/bin/env bash
# Started under limits too low for a window (address space, processes of its
# user): one line naming the limit and exit code 1, never a crash or a hang
# inside the display driver. Under limits that leave room, the window opens.
#
#   window_limits.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup window_limits "${1:-}"
command -v prlimit >/dev/null || { echo "skip: prlimit is not installed"; exit 77; }
e2e_start_x

# Ends with one line on stderr that holds $1, exit 1, within a minute.
refused() {
  e2e_wait_exit 60 || e2e_fail "$2: the game still runs after 60 s"
  said=$(cat "$E2E_RUN/game-stderr.txt")
  [[ $E2E_CODE == 1 && $(wc -l <"$E2E_RUN/game-stderr.txt") == 1 && $said == *"$1"* ]] ||
    e2e_fail "$2: exit code $E2E_CODE, stderr: $said"
  echo "$2: exit 1, $said"
}
# Shows its window; then closed as a signal asks.
opens() {
  e2e_running || e2e_fail "$1: the game ended: $(cat "$E2E_RUN/game-stderr.txt")"
  [[ -n $(xdotool search --onlyvisible --name . 2>/dev/null) ]] || e2e_fail "$1: no window"
  kill "$E2E_GPID"
  e2e_wait_exit 60 || e2e_fail "$1: the game does not end on SIGTERM"
  echo "$1: the window opened"
}

for kib in 200000 650000; do
  e2e_start_game prlimit --as=$((kib * 1024)) --
  refused "ulimit -v $kib" "address space $kib KiB"
done
e2e_start_game prlimit --as=$((2048 * 1024 * 1024)) --
opens "address space 2 GiB"

# The limit of processes counts the user's: a user of its own, with nothing else running.
[[ $(id -u) == 0 ]] && command -v setpriv >/dev/null || { echo "skip: the process limit needs root to pick a user"; exit 77; }
chmod -R a+rX "$E2E_RUN"
chmod -R a+w "$E2E_DATA"
user=(setpriv --reuid=61234 --regid=61234 --clear-groups)
for n in 2 4; do
  e2e_start_game "${user[@]}" prlimit --nproc=$n --
  refused "ulimit -u $n" "processes $n"
done
e2e_start_game "${user[@]}" prlimit --nproc=64 --
opens "processes 64"
echo "ok: limits too low for a window are told before the display driver is asked"
