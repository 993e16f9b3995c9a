#!/usr/bin/env bash
# Started with no X11 or Wayland display and no SDL_VIDEODRIVER (a text
# console, ssh without forwarding): one line saying no display was found and
# exit code 1, rather than a launcher running unseen on SDL's offscreen driver.
#
#   no_display.sh path/to/kivora
source "$(dirname "$0")/lib.sh"
e2e_setup no_display "${1:-}"
# A machine with a graphics device may really show the game on its console.
[[ -e /dev/dri ]] && { echo "skip: this machine has a console display (/dev/dri)"; exit 77; }

mkdir -m 700 "$E2E_RUN/xdg"  # no Wayland socket in it
listing() { (cd "$E2E_DATA" && find . -printf '%p %s\n' | sort); }
before=$(listing)
e2e_start_game env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$E2E_RUN/xdg"
e2e_wait_exit 120 || e2e_fail "the game still runs 120 s after starting without a display"
[[ $E2E_CODE == 1 ]] || e2e_fail "exit code $E2E_CODE, not 1"
said=$(cat "$E2E_RUN/game-stderr.txt")
[[ $(wc -l <"$E2E_RUN/game-stderr.txt") == 1 && $said == *"no display found"* ]] ||
  e2e_fail "stderr is not one line saying no display was found: $said"
[[ $(listing) == "$before" ]] || e2e_fail "the data folder changed"
echo "ok: exit code 1, stderr: $said"
