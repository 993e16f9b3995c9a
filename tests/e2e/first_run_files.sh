#!/usr/bin/env bash
# A first run without data/keys.dat and data/scores.dat creates both with the
# defaults on reaching the main menu, and quitting there writes nothing more.
# What interrupted saves left beside them is gone once the game has started.
#
#   first_run_files.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup first_run_files "${1:-}"

expected=$E2E_RUN/expected
mkdir "$expected"
e2e_default_files "$expected"

leftovers=(keys.dat.new.0123456789abcdef scores.dat.new.fedcba9876543210 keys.dat.new)
# A save that crashed left these a while ago (a fresh one may be another copy's save in flight).
for f in "${leftovers[@]}"; do echo "half a save" >"$E2E_DATA/$f"; touch -d "1 hour ago" "$E2E_DATA/$f"; done

e2e_start_x
e2e_start_game
launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
[ -e $E2E_DATA/keys.dat || -e $E2E_DATA/scores.dat ]] && e2e_fail "the launcher already wrote a settings file"
e2e_run "$launcher" || e2e_fail "the game display did not open after run"

e2e_step "the first menu frame creates both files"
e2e_until 90 eval '[[ $(e2e_size "$E2E_DATA/keys.dat") == 40 && $(e2e_size "$E2E_DATA/scores.dat") == 126 ]]' ||
  e2e_fail "keys.dat is $(e2e_size "$E2E_DATA/keys.dat") bytes and scores.dat $(e2e_size "$E2E_DATA/scores.dat"), not 40 and 126"
e2e_menu 30 || e2e_fail "the main menu did not show"
e2e_shot main-menu >/dev/null
for f in keys.dat scores.dat; do
  cmp "$expected/$f" "$E2E_DATA/$f" || e2e_fail "$f does not hold the defaults: $(od -An -t x1 "$E2E_DATA/$f" | head -n 2)"
done

e2e_step "Left Alt + Q"
e2e_quit_keys
e2e_wait_exit 60 || e2e_fail "the game did not end after Left Alt + Q"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
for f in keys.dat scores.dat; do cmp -s "$expected/$f" "$E2E_DATA/$f" || e2e_fail "$f changed on the way out"; done
for f in "${leftovers[@]}"; do [[ ! -e $E2E_DATA/$f ]] || e2e_fail "the leftover $f is still there"; done
echo "ok: keys.dat (40 bytes) and scores.dat (126 bytes) created with the defaults, exit code 0"
