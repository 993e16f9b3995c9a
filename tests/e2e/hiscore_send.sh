#!/usr/bin/env bash
# A player sends a hiscore: a hiscore server on 127.0.0.1 (SQLite), the real
# game under Xvfb started with KIVORA_HISCORE_SERVER, one game left alone to
# game over, a name typed. The run goes to the server, the hiscore screen tells
# where it landed, the leaderboard lists the name and the score the replay
# reached, and the listed run, downloaded, replays on the desktop to that score.
#
#   hiscore_send.sh path/to/kivora path/to/kivora-server
source "$(dirname "$0")/lib.sh"
e2e_setup hiscore_send "${1:-}"
server_exe=$(readlink -f "${2:?usage: $0 path/to/kivora path/to/kivora-server}")
command -v jq >/dev/null || e2e_fail "jq is not installed (scripts/setup.sh)"

patch=(10 170 100 80)  # the screen patch e2e_game_over_to_menu looks at
notice=(432 712 160 26)  # the sent run's line: centred at x 512, y 720

server_pid=''
# e2e_until gives up once the game is not running; the server comes first.
server_until() {  # seconds command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) && kill -0 "$server_pid" 2>/dev/null || return 1
    sleep 0.2
  done
}
trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null; e2e_cleanup' EXIT

e2e_step "a hiscore server on 127.0.0.1"
"$server_exe" --database "$E2E_RUN/server.sqlite" --port 0 --data "$E2E_GAME" \
  >"$E2E_RUN/server-stdout.txt" 2>"$E2E_RUN/server-stderr.txt" &
server_pid=$!
server_until 30 grep -q 'serving http' "$E2E_RUN/server-stdout.txt" ||
  e2e_fail "the server did not start: $(tail -n 3 "$E2E_RUN/server-stderr.txt")"
url=$(sed -n 's/^kivora-server: serving \(http[^ ]*\)$/\1/p' "$E2E_RUN/server-stdout.txt")
url=${url%/}
curl -fsS "$url/api/health" >/dev/null || e2e_fail "the server does not answer at $url"

e2e_start_x
e2e_start_game env KIVORA_HISCORE_SERVER="$url"
launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
e2e_run "$launcher" || e2e_fail "the game display did not open after run"
e2e_until 90 test -s "$E2E_DATA/scores.dat" || e2e_fail "the main menu did not come up"
e2e_menu 30 || e2e_fail "the main menu did not show"
xdotool mousemove 700 700
menu_ref=$(e2e_menu_colour)

e2e_step "a one-player game left alone until game over"
e2e_until_changed "${patch[@]}" e2e_click 512 246 || e2e_fail "START did not start a game"
e2e_steady 30 "${patch[@]}" || e2e_fail "the sky of the first level did not settle"
play_ref=$(e2e_mean "${patch[@]}")
e2e_game_over_to_menu 600

e2e_step "the name typed: the run is sent and the hiscore screen tells its place"
before=$(e2e_mean "${notice[@]}")
e2e_commit_name_kiva "$E2E_DATA/scores.dat"
score=${row#*|}
e2e_until 60 grep -q 'hiscore server: SENT: #1 OF 1' "$E2E_RUN/game-stderr.txt" ||
  e2e_fail "the game did not tell the run's place: $(grep 'hiscore server' "$E2E_RUN/game-stderr.txt")"
e2e_until 5 eval 'e2e_far "$(e2e_mean "${notice[@]}")" "$before" 20' || e2e_fail "no notice on the hiscore screen"
e2e_shot hiscore-sent >/dev/null
# The notice is a few seconds' news.
e2e_until 20 eval 'e2e_near "$(e2e_mean "${notice[@]}")" "$before" 3' || e2e_fail "the notice did not go away"

e2e_step "the leaderboard lists the name and the score"
board=$(curl -fsS "$url/api/leaderboard?players=1&set=1")
[[ $(jq -r '.entries[0].name' <<<"$board") == KIVA ]] || e2e_fail "the leaderboard lists no KIVA: $board"
[[ $(jq -r '.entries[0].score' <<<"$board") == "$score" ]] ||
  e2e_fail "the leaderboard's score is not the game's $score: $board"
[[ $(jq -r '.total' <<<"$board") == 1 ]] || e2e_fail "the table holds other than the one run: $board"

e2e_step "the listed run, downloaded, replays on the desktop to the same score"
run_id=$(jq -r '.entries[0].runId' <<<"$board")
curl -fsS -o "$E2E_RUN/run.krun" "$url/api/runs/$run_id/file" || e2e_fail "the run could not be downloaded"
cp "$E2E_RUN/run.krun" "$E2E_ART/"
replay=$("$E2E_GAME/kivora" --replay "$E2E_RUN/run.krun" --headless) || e2e_fail "the run did not replay: $replay"
[[ $replay == *"score1 $score,"* ]] || e2e_fail "the replay reached '$replay', not score $score"
echo "$replay"

e2e_step "Left Alt + Q: nothing is left unsent"
e2e_quit_keys
e2e_wait_exit 60 || e2e_fail "the game did not end after Left Alt + Q"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
ls "$E2E_DATA"/unsent-run-* >/dev/null 2>&1 && e2e_fail "a sent run was kept as unsent"
echo "ok: sent, placed #1 of 1, listed as KIVA $score, the downloaded run replays to $score"
