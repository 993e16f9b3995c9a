#!/usr/bin/env bash
# A player's whole session on the real game: launcher choices, key screen,
# a one-player game left alone until game over, the hiscore name entry, a
# second game quit from the pause screen, and Left Alt + Q. Checks the bytes
# the game writes and its exit code; screenshots of every step are kept.
#
#   player_session.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup player_session "${1:-}"

patch=(10 170 100 80)  # the screen patch e2e_game_over_to_menu looks at

e2e_start_x
e2e_start_game

e2e_step "launcher: switch the picture set and the renderer, and back"
launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
eval "$(xdotool getwindowgeometry --shell "$launcher")"  # X, Y of the window
renderer_label=($((X + 140)) $((Y + 238)) 360 24)   # api.png cell at (320, 250)
set_label=($((X + 170)) $((Y + 338)) 300 24)        # gfx.png cell at (320, 350)
renderer_first=$(e2e_mean "${renderer_label[@]}")
set_first=$(e2e_mean "${set_label[@]}")
e2e_shot launcher >/dev/null
e2e_click 320 310 "$launcher"
e2e_until 5 eval 'e2e_far "$(e2e_mean "${set_label[@]}")" "$set_first" 6' ||
  e2e_fail "the picture set shown did not change after a click on its button"
e2e_click 320 210 "$launcher"
e2e_until 5 eval 'e2e_far "$(e2e_mean "${renderer_label[@]}")" "$renderer_first" 6' ||
  e2e_fail "the renderer shown did not change after a click on its button"
e2e_shot launcher-set2-renderer2 >/dev/null
e2e_click 320 310 "$launcher"
e2e_click 320 210 "$launcher"
e2e_until 5 eval 'e2e_near "$(e2e_mean "${set_label[@]}")" "$set_first" 3' ||
  e2e_fail "the picture set did not switch back to the first"
e2e_until 5 eval 'e2e_near "$(e2e_mean "${renderer_label[@]}")" "$renderer_first" 3' ||
  e2e_fail "the renderer did not switch back to the first"
e2e_shot launcher-back >/dev/null
e2e_run "$launcher" || e2e_fail "the game display did not open after run"

e2e_step "main menu"
# The first menu frame creates the missing settings files.
e2e_until 90 test -s "$E2E_DATA/scores.dat" || e2e_fail "the main menu did not come up (no score file written)"
e2e_menu 30 || e2e_fail "the main menu did not show"
xdotool mousemove 700 700
menu_ref=$(e2e_menu_colour)
[[ -n $menu_ref ]] || e2e_fail "cannot read the menu background's colours"
e2e_shot main-menu >/dev/null

e2e_step "key screen: player 2 JUMP to X, leave with Escape"
e2e_rebind 488 x  # player 2, third row
e2e_until_changed 370 420 280 130 e2e_key Escape || e2e_fail "Escape did not leave the key screen"
e2e_until 10 eval '[[ $(e2e_int32 "$E2E_DATA/keys.dat" 28) == 88 ]]' ||
  e2e_fail "keys.dat offset 28 holds $(e2e_int32 "$E2E_DATA/keys.dat" 28), not 88 (X)"
[[ $(e2e_size "$E2E_DATA/keys.dat") == 40 ]] || e2e_fail "keys.dat is $(e2e_size "$E2E_DATA/keys.dat") bytes, not 40"
expected="37 39 38 40 163 83 70 88 68 81"
actual=$(for i in $(seq 0 9); do e2e_int32 "$E2E_DATA/keys.dat" $((4 * i)); done | xargs)
[[ $actual == "$expected" ]] || e2e_fail "keys.dat holds $actual, expected $expected"
e2e_shot menu-after-keys >/dev/null

e2e_step "a one-player game left alone until game over"
e2e_until_changed "${patch[@]}" e2e_click 512 246 || e2e_fail "START did not start a game"
e2e_steady 30 "${patch[@]}" || e2e_fail "the sky of the first level did not settle"
play_ref=$(e2e_mean "${patch[@]}")
e2e_shot play >/dev/null
e2e_game_over_to_menu 600

e2e_step "hiscore screen: type a name, Enter"
e2e_shot hiscore-entry >/dev/null
e2e_commit_name_kiva "$E2E_DATA/scores.dat"
# DONE: the table's plates give way to the main menu.
e2e_until_changed 370 300 130 100 e2e_click 512 533 || e2e_fail "DONE did not leave the hiscore screen"

e2e_step "a second game, quit from the pause screen"
# Paused at once, well before the first crash blacks the view out.
e2e_until_changed "${patch[@]}" e2e_click 512 246 || e2e_fail "START did not start a second game"
e2e_until_changed "${patch[@]}" e2e_key Escape || e2e_fail "Escape did not pause the game"
e2e_shot pause >/dev/null
e2e_until_changed "${patch[@]}" e2e_key y || e2e_fail "Y on the pause screen did nothing"
e2e_until 30 e2e_on_menu || e2e_fail "Y on the pause screen did not lead to the menu"
e2e_shot menu-after-pause >/dev/null

e2e_step "Left Alt + Q"
e2e_quit_keys
e2e_wait_exit 60 || e2e_fail "the game did not end after Left Alt + Q"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
[[ $(e2e_score_row1 "$E2E_DATA/scores.dat") == "$row" ]] || e2e_fail "scores.dat changed after the name was committed"
echo "ok: launcher, keys.dat, game over, hiscore entry, pause quit, exit code 0"
