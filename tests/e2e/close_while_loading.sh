#!/usr/bin/env bash
# The user closes the game's window while it loads: the close request is kept
# until the first frame of the main loop, which ends the program with exit
# code 0. The menu never gets a click or a key.
#
#   close_while_loading.sh path/to/kivora path/to/close_window
source "$(dirname "$0")/lib.sh"
e2e_setup close_while_loading "${1:-}"
closer=$(readlink -f "${2:?usage: $0 path/to/kivora path/to/close_window}")
[[ -x $closer ]] || e2e_fail "no close_window helper at $closer"

e2e_start_x
e2e_start_game
launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
e2e_run "$launcher" || e2e_fail "the game display did not open after run"
game=$(e2e_game_window 30) || e2e_fail "the game display went away before it could be closed"
"$closer" "$game" || e2e_fail "could not send the close request"
e2e_step "close request sent to window $game"
e2e_shot after-close >/dev/null
e2e_wait_exit 90 || e2e_fail "the game still runs 90 s after its window was asked to close"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
# The first menu frame creates the settings files, so both exist when the
# program got as far as its first frame and went no further than loading.
[[ -s $E2E_DATA/keys.dat && -s $E2E_DATA/scores.dat ]] ||
  e2e_fail "the game ended before its first frame (no settings files were created)"
echo "ok: closed during loading, ended after the first frame with exit code 0"
