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
launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
e2e_shot launcher >/dev/null
# The display may open and close again before it is seen: the exit tells.
if ! e2e_run "$launcher" && e2e_running; then e2e_fail "the game display did not open after run"; fi
e2e_wait_exit 90 || e2e_fail "the game still runs 90 s after run without gfx-1/rock.png"
[[ $E2E_CODE != 0 ]] || e2e_fail "the game ended with exit code 0 although a picture is missing"
grep -q 'rock\.png' "$E2E_RUN/game-stderr.txt" || e2e_fail "stderr does not name rock.png: $(head -c 300 "$E2E_RUN/game-stderr.txt")"
echo "ok: exit code $E2E_CODE, stderr: $(grep -m 1 'rock\.png' "$E2E_RUN/game-stderr.txt")"
