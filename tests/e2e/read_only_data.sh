#!/usr/bin/env bash
# A data folder the game may not write to: it plays as usual (key screen,
# a game, the pause screen), leaves with exit code 0 and changes no file.
# Root ignores file modes, so as root the game runs as nobody.
#
#   read_only_data.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup read_only_data "${1:-}"

e2e_unprivileged_runner

# An existing key file with one changed binding, and no score file.
for code in 37 39 38 40 163 83 70 88 68 81; do printf "\\x$(printf %02x "$code")\\x00\\x00\\x00"; done >"$E2E_DATA/keys.dat"
cp "$E2E_DATA/keys.dat" "$E2E_RUN/keys.before"
chmod 755 "$E2E_RUN" "$E2E_GAME"
chmod -R a-w "$E2E_DATA"
if "${runner[@]}" touch "$E2E_DATA/probe" 2>/dev/null; then
  rm -f "$E2E_DATA/probe"
  echo "skip: the data folder stays writable to the game's user here"
  exit 77
fi
listing() { (cd "$E2E_DATA" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)

e2e_start_x
e2e_start_game "${runner[@]}"
launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
e2e_run "$launcher" || e2e_fail "the game display did not open after run"

patch=(10 170 100 80)
e2e_step "main menu"
# No file appears to say the menu is up; its background does.
e2e_menu 90 || e2e_fail "the main menu did not show"
menu_ref=$(e2e_menu_colour)
e2e_shot main-menu >/dev/null

e2e_step "key screen: player 1 JUMP to J, leave with Escape (the save fails)"
e2e_rebind 293 j  # player 1, third row
e2e_until_changed 370 230 280 130 e2e_key Escape || e2e_fail "Escape did not leave the key screen"
e2e_menu 30 || e2e_fail "the game did not go on to the main menu when the key file could not be written"

e2e_step "a game, paused and left with Y"
# Paused at once, well before the first crash blacks the view out.
e2e_until_changed "${patch[@]}" e2e_click 512 246 || e2e_fail "START did not start a game"
e2e_until_changed "${patch[@]}" e2e_key Escape || e2e_fail "Escape did not pause the game"
e2e_shot pause >/dev/null
e2e_until_changed "${patch[@]}" e2e_key y || e2e_fail "Y on the pause screen did nothing"
e2e_until 30 eval 'e2e_near "$(e2e_mean "${patch[@]}")" "$menu_ref" 24' || e2e_fail "Y did not lead back to the menu"
e2e_shot menu-again >/dev/null

e2e_quit_keys
e2e_wait_exit 60 || e2e_fail "the game did not end after Left Alt + Q"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
after=$(listing)
[[ $after == "$before" ]] || e2e_fail "the data folder changed: $(diff <(echo "$before") <(echo "$after") | head -n 5)"
cmp -s "$E2E_RUN/keys.before" "$E2E_DATA/keys.dat" || e2e_fail "keys.dat changed"
echo "ok: played from a read-only data folder, nothing written, exit code 0"
