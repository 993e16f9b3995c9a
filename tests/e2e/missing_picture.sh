#!/usr/bin/env bash
# A picture missing from the data folder: the game says which file on stderr
# and ends with a non-zero exit code instead of playing without it.
#
#   missing_picture.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup missing_picture "${1:-}"
rm "$E2E_DATA/gfx-1/rock.png" || e2e_fail "the copy has no gfx-1/rock.png to remove"

e2e_start_x
e2e_start_game
launcher=$(e2e_launcher 30) || e2e_fail "the launcher window did not appear"
sleep 0.5
e2e_shot launcher >/dev/null
e2e_click 320 150 "$launcher"
e2e_shot after-run >/dev/null
e2e_wait_exit 60 || e2e_fail "the game still runs 60 s after run without gfx-1/rock.png"
[[ $E2E_CODE != 0 ]] || e2e_fail "the game ended with exit code 0 although a picture is missing"
grep -q 'rock\.png' "$E2E_RUN/game-stderr.txt" || e2e_fail "stderr does not name rock.png: $(head -c 300 "$E2E_RUN/game-stderr.txt")"
echo "ok: exit code $E2E_CODE, stderr: $(grep -m 1 'rock\.png' "$E2E_RUN/game-stderr.txt")"
