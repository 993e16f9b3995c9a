#!/usr/bin/env bash
# The installed game, as a player meets it: installed under a prefix that is
# then made read-only, run by an unprivileged user with a fresh home from an
# unrelated working directory. Launcher, menu, a key rebind and a finished game
# with a name typed: keys.dat and scores.dat appear in that home's
# ~/.local/share/kivora/ with the right bytes, nothing is written inside the
# install (or the working directory), and Left Alt + Q exits 0.
#
#   installed_game.sh path/to/kivora   (in its build folder)
source "$(dirname "$0")/lib.sh"
e2e_setup installed_game "${1:-}"

e2e_unprivileged_runner

e2e_step "install into a temporary prefix, then make it read-only"
prefix=$E2E_RUN/root/usr
cmake --install "$(dirname "$E2E_EXE")" --prefix "$prefix" >"$E2E_RUN/install.txt" 2>&1 ||
  e2e_fail "cmake --install failed: $(tail -n 3 "$E2E_RUN/install.txt")"
game=$prefix/games/kivora
[[ -x $game && -d $prefix/share/games/kivora/data ]] || e2e_fail "no $game with its data in share/games/kivora"
[[ -e $prefix/share/games/kivora/data/keys.dat || -e $prefix/share/games/kivora/data/scores.dat ]] &&
  e2e_fail "the install ships a key or score file"
chmod -R a-w,a+rX "$E2E_RUN/root"
home=$E2E_RUN/home elsewhere=$E2E_RUN/elsewhere
mkdir "$home" "$elsewhere"
chmod 755 "$E2E_RUN" "$elsewhere"
[[ ${#runner[@]} -gt 0 ]] && chown nobody "$home"
chmod a-w "$elsewhere"
if "${runner[@]}" touch "$prefix/share/games/kivora/data/probe" 2>/dev/null; then
  echo "skip: the install stays writable to the game's user here"
  exit 77
fi
listing() { (cd "$E2E_RUN/root" && find . -printf '%p %s %m %T@\n' | sort); }
before=$(listing)
own=$home/.local/share/kivora

e2e_start_x
E2E_START_DIR=$elsewhere E2E_START_EXE=$game e2e_start_game env -u XDG_DATA_HOME HOME="$home" "${runner[@]}"
launcher=$(e2e_launcher 30) || e2e_fail "the launcher window did not appear"
sleep 0.5
e2e_run "$launcher" || e2e_fail "the game display did not open after run"

e2e_step "main menu: the first run creates the player's files in the home"
e2e_until 60 eval '[[ $(e2e_size "$own/keys.dat") == 40 && $(e2e_size "$own/scores.dat") == 126 ]]' ||
  e2e_fail "$own/keys.dat is $(e2e_size "$own/keys.dat") bytes and scores.dat $(e2e_size "$own/scores.dat"), not 40 and 126"
expected=$E2E_RUN/expected
mkdir "$expected"
e2e_default_files "$expected"
for f in keys.dat scores.dat; do
  cmp "$expected/$f" "$own/$f" || e2e_fail "$f does not hold the defaults"
done
[[ $(stat -c %a "$home/.local") == 700 ]] || e2e_fail "~/.local was made with mode $(stat -c %a "$home/.local"), not 700"
sleep 1
xdotool mousemove 700 700
sleep 0.5
patch=(10 170 100 80)
menu_ref=$(e2e_mean "${patch[@]}")
[[ -n $menu_ref ]] || e2e_fail "cannot read the screen's colours"
e2e_shot main-menu >/dev/null

e2e_step "key screen: player 2 JUMP to X, leave with Escape"
e2e_rebind 488 x
e2e_key Escape
e2e_until 10 eval '[[ $(e2e_int32 "$own/keys.dat" 28) == 88 ]]' ||
  e2e_fail "keys.dat offset 28 holds $(e2e_int32 "$own/keys.dat" 28), not 88 (X)"
actual=$(for i in $(seq 0 9); do e2e_int32 "$own/keys.dat" $((4 * i)); done | xargs)
[[ $actual == "37 39 38 40 163 83 70 88 68 81" ]] || e2e_fail "keys.dat holds $actual"

e2e_step "a one-player game left alone until game over"
e2e_until_changed "${patch[@]}" e2e_click 512 246 || e2e_fail "START did not start a game"
sleep 1
play_ref=$(e2e_mean "${patch[@]}")
e2e_game_over_to_menu 240

e2e_step "hiscore screen: type a name, Enter"
sleep 1
e2e_commit_name_kiva "$own/scores.dat"

e2e_step "Left Alt + Q"
e2e_quit_keys
e2e_wait_exit 15 || e2e_fail "the game did not end after Left Alt + Q"
[[ $E2E_CODE == 0 ]] || e2e_fail "exit code $E2E_CODE"
after=$(listing)
[[ $after == "$before" ]] || e2e_fail "the install changed: $(diff <(echo "$before") <(echo "$after") | head -n 5)"
[[ -z $(ls -A "$elsewhere") ]] || e2e_fail "files appeared in the working directory: $(ls -A "$elsewhere")"
[[ $(ls "$own" | xargs) == "keys.dat scores.dat" ]] || e2e_fail "the player's folder holds: $(ls -A "$own" | xargs)"
echo "ok: installed read-only, run by $(${runner[@]} id -un) from another folder; files in ~/.local/share/kivora; exit code 0"
