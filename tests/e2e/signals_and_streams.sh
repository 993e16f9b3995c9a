#!/usr/bin/env bash
# The real game in its window, ended by a signal other than the window's close
# (a closed terminal, Ctrl+\, a batch system's warning): a --record session is
# written all the same, and the game then ends by that signal. And started with
# its standard streams closed, it plays and quits as usual.
#
#   signals_and_streams.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup signals_and_streams "${1:-}"

e2e_start_x

# Starts the game with the given wrapper, through the launcher to the main menu.
to_main_menu() {
  rm -f "$E2E_DATA/keys.dat" "$E2E_DATA/scores.dat"
  e2e_start_game "$@"
  local launcher
  launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
  e2e_run "$launcher" || e2e_fail "the game display did not open after run"
  e2e_until 90 test -s "$E2E_DATA/scores.dat" || e2e_fail "the main menu did not come up (no score file written)"
  e2e_menu 30 || e2e_fail "the main menu did not show"
}

for signal in HUP QUIT USR1 TERM; do
  e2e_step "--record ended by SIG$signal"
  recording=$E2E_RUN/$signal.krec
  to_main_menu bash -c 'exec "$0" --record "'"$recording"'"'
  sleep 1
  kill -"$signal" "$E2E_GPID"
  e2e_wait_exit 60 || e2e_fail "the game did not end after SIG$signal"
  [[ $E2E_CODE == $((128 + $(kill -l "$signal"))) ]] || e2e_fail "SIG$signal: exit $E2E_CODE, not by the signal"
  [[ -s $recording ]] || e2e_fail "SIG$signal: no recording written ($(cat "$E2E_RUN/game-stderr.txt"))"
  line=$("$E2E_GAME/kivora" --replay "$recording" --headless 2>"$E2E_RUN/replay-stderr.txt") ||
    e2e_fail "the recording ended by SIG$signal does not replay: $(cat "$E2E_RUN/replay-stderr.txt")"
  echo "SIG$signal: exit $E2E_CODE, $line"
done

e2e_step "stdin, stdout and stderr closed: the game plays and quits"
to_main_menu bash -c 'exec "$0" <&- >&- 2>&-'
e2e_quit_keys
e2e_wait_exit 60 || e2e_fail "the game did not end after Left Alt + Q with its streams closed"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
echo "ok: every signal left a recording that replays; closed streams change nothing"
