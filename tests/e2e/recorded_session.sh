#!/usr/bin/env bash
# A session recorded by hand in the real window (--record), then replayed
# headless: the replay must print the final score that the session's name entry
# wrote into scores.dat, and pass every digest the recording kept.
#
#   recorded_session.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup recorded_session "${1:-}"

patch=(10 170 100 80)  # e2e_on_menu looks here

recording=$E2E_RUN/session.krec
e2e_start_x
e2e_start_game bash -c 'exec "$0" --record "'"$recording"'"'

e2e_step "launcher, main menu"
launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
e2e_run "$launcher" || e2e_fail "the game display did not open after run"
e2e_until 90 test -s "$E2E_DATA/scores.dat" || e2e_fail "the main menu did not come up (no score file written)"
e2e_menu 30 || e2e_fail "the main menu did not show"
xdotool mousemove 700 700
menu_ref=$(e2e_menu_colour)
[[ -n $menu_ref ]] || e2e_fail "cannot read the menu background's colours"

e2e_step "key screen: player 1 JUMP to Space"
e2e_rebind 292 space
e2e_key Escape
e2e_until 30 eval '[[ $(e2e_int32 "$E2E_DATA/keys.dat" 8) == 32 ]]' || e2e_fail "jump was not bound to Space"

e2e_step "a game: faster, a jump, then left alone until game over"
e2e_until_changed "${patch[@]}" e2e_click 512 246 || e2e_fail "START did not start a game"
xdotool keydown Right
sleep 1.5
xdotool keyup Right
e2e_key space
deadline=$((SECONDS + 600))
while ! e2e_on_menu; do
  e2e_running || e2e_fail "the game ended during play"
  ((SECONDS < deadline)) || e2e_fail "no game over within 600 s"
  sleep 0.5
done

e2e_step "name entry, DONE, Left Alt + Q"
e2e_key r e c
e2e_key Return
e2e_until 30 eval '[[ $(e2e_score_row1 "$E2E_DATA/scores.dat") == REC\|* ]]' ||
  e2e_fail "row 1 of scores.dat is '$(e2e_score_row1 "$E2E_DATA/scores.dat")', not REC"
row=$(e2e_score_row1 "$E2E_DATA/scores.dat")
e2e_shot hiscore >/dev/null
e2e_until_changed 370 300 130 100 e2e_click 512 533 || e2e_fail "DONE did not leave the hiscore screen"
e2e_quit_keys
e2e_wait_exit 60 || e2e_fail "the game did not end after Left Alt + Q"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
[[ -s $recording ]] || e2e_fail "no recording was written"
cp "$recording" "$E2E_ART/"

e2e_step "replay headless"
line=$("$E2E_GAME/kivora" --replay "$recording" --headless 2>"$E2E_RUN/replay-stderr.txt") ||
  e2e_fail "the replay exits $?: $(cat "$E2E_RUN/replay-stderr.txt")"
echo "recording: $(stat -c %s "$recording") bytes; scores.dat row 1: $row"
echo "$line"
[[ $line =~ ^replay:\ ([0-9]+)\ frames,\ score1\ (-?[0-9]+),\ score2\ (-?[0-9]+),\ digest\ [0-9a-f]{16}$ ]] ||
  e2e_fail "unexpected replay line: $line"
[[ ${BASH_REMATCH[2]} == "${row#*|}" ]] ||
  e2e_fail "the replay's score1 ${BASH_REMATCH[2]} is not the ${row#*|} that scores.dat holds"
[[ $(e2e_score_row1 "$E2E_DATA/scores.dat") == "$row" ]] || e2e_fail "the replay touched the player's scores.dat"
echo "ok: recorded by hand, replayed headless to the score in scores.dat"
