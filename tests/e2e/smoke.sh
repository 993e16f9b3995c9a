#!/usr/bin/env bash
# The built game under a virtual X display: the launcher's run button opens the
# game display, and Left Alt + Q ends the game with exit code 0.
#
#   smoke.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup smoke "${1:-}"
e2e_start_x
e2e_start_game
launcher=$(e2e_launcher 30) || e2e_fail "the launcher window did not appear"
e2e_run "$launcher" || e2e_fail "the game display did not open"
e2e_menu 90 || { e2e_running || e2e_wait_exit 1; e2e_fail "the main menu did not show (exit code ${E2E_CODE:-none})"; }
e2e_shot menu >/dev/null
e2e_quit_keys
e2e_wait_exit 10 || e2e_fail "the game did not end after Left Alt + Q"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
echo "ok: launcher, run, game display, Left Alt + Q, exit code 0"
