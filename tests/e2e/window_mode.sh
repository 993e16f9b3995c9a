#!/usr/bin/env bash
# Alt+Enter switches the game display from full screen to a 1024x768 window
# and back. On a 1280x1024 screen the full-screen picture is letterboxed
# (black bars above and below), so a click only lands on a menu button when
# the mouse is mapped back through the bars and the scale. In each mode the
# KEYS button is clicked and the key screen left with Escape: only the key
# screen writes keys.dat on the way out, so a new keys.dat proves the click
# landed on KEYS (and not on START, or nothing).
#
#   window_mode.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup window_mode "${1:-}"
E2E_SCREEN=1280x1024x24

e2e_start_x
e2e_start_game
launcher=$(e2e_launcher 60) || e2e_fail "the launcher window did not appear"
e2e_run "$launcher" || e2e_fail "the game display did not open after run"
win=$(e2e_game_window 30) || e2e_fail "no game window"
e2e_until 90 test -s "$E2E_DATA/keys.dat" || e2e_fail "the main menu did not come up (no key file written)"

# The game window's place and size, and a picture point (1024x768) on the screen.
geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; }
to_screen() {  # picture x y: prints screen x y
  local w=$WIDTH h=$HEIGHT sw sh
  if ((w * 768 <= h * 1024)); then sw=$w sh=$((w * 768 / 1024)); else sh=$h sw=$((h * 1024 / 768)); fi
  echo $((X + (w - sw) / 2 + $1 * sw / 1024)) $((Y + (h - sh) / 2 + $2 * sh / 768))
}
# The mean colour of a picture rectangle as shown on the screen.
picture_mean() {  # x y w h in picture pixels
  local a b
  a=($(to_screen "$1" "$2")) b=($(to_screen $(($1 + $3)) $(($2 + $4))))
  e2e_mean "${a[0]}" "${a[1]}" $((b[0] - a[0])) $((b[1] - a[1]))
}
wait_geometry() {  # expected WIDTHxHEIGHT
  local deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    geometry
    [[ ${WIDTH}x$HEIGHT == "$1" ]] && return 0
    sleep 0.2
  done
  return 1
}
switch_mode() {
  xdotool keydown Alt_L
  sleep 0.1
  xdotool keydown Return
  sleep 0.2
  xdotool keyup Return
  xdotool keyup Alt_L
}
# From the main menu: KEYS by a click at its picture position, then Escape.
keys_by_click() {  # mode name
  local before p
  touch -d '2000-01-01' "$E2E_DATA/keys.dat"
  before=$(stat -c %Y "$E2E_DATA/keys.dat")
  p=($(to_screen 512 446))
  local region=($(to_screen 320 436) 40 20)
  # The button glows under the pointer: only the click may count.
  xdotool mousemove "${p[0]}" "${p[1]}" && e2e_steady 20 "${region[@]}"
  e2e_until_changed "${region[@]}" e2e_click "${p[0]}" "${p[1]}" || e2e_fail "$1: the click on KEYS changed nothing"
  e2e_shot "$1-key-screen" >/dev/null
  e2e_key Escape
  e2e_until 30 eval '[[ $(stat -c %Y "$E2E_DATA/keys.dat") != "$before" ]]' ||
    e2e_fail "$1: no key file written after Escape: the click did not open the key screen"
  e2e_until 30 eval 'e2e_near "$(picture_mean 10 170 100 80)" "$menu_ref" 24' || e2e_fail "$1: not back on the menu"
}

e2e_step "full screen: letterboxed on 1280x1024"
geometry
[[ ${WIDTH}x$HEIGHT == 1280x1024 ]] || e2e_fail "the full-screen window is ${WIDTH}x$HEIGHT, not 1280x1024"
# The menu background, scaled: its mean colour stays that of the tile.
e2e_until 30 eval 'e2e_near "$(picture_mean 10 170 100 80)" "$(e2e_menu_colour)" 24' || e2e_fail "the menu is not on the screen"
menu_ref=$(picture_mean 10 170 100 80)
xdotool mousemove 1270 1010  # the game's pointer leaves the top bar
e2e_until 10 eval 'e2e_near "$(e2e_mean 0 0 1280 30)" "0 0 0" 6' || e2e_fail "no black bar above the picture: $(e2e_mean 0 0 1280 30)"
e2e_near "$(e2e_mean 0 994 1280 30)" "0 0 0" 6 || e2e_fail "no black bar below the picture"
e2e_shot full-screen-menu >/dev/null
keys_by_click full-screen

e2e_step "Alt+Enter: a 1024x768 window"
switch_mode
wait_geometry 1024x768 || e2e_fail "after Alt+Enter the window is ${WIDTH}x$HEIGHT, not 1024x768"
e2e_until 30 eval 'e2e_near "$(picture_mean 10 170 100 80)" "$menu_ref" 24' || e2e_fail "the window does not show the menu"
e2e_shot window-menu >/dev/null
keys_by_click window

e2e_step "Alt+Enter again: full screen"
switch_mode
wait_geometry 1280x1024 || e2e_fail "after the second Alt+Enter the window is ${WIDTH}x$HEIGHT, not 1280x1024"
e2e_until 30 eval 'e2e_near "$(picture_mean 10 170 100 80)" "$menu_ref" 24' || e2e_fail "full screen again does not show the menu"
keys_by_click full-screen-again

e2e_quit_keys
e2e_wait_exit 60 || e2e_fail "the game did not end after Left Alt + Q"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
echo "ok: Alt+Enter to a window and back; a click on KEYS landed on it in both modes; exit code 0"
