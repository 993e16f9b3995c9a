#!/usr/bin/env bash
# The real binary's command line, with no display at all: --help and
# --version print and exit 0 without opening a window; an unknown option or
# an argument prints one error line and the usage on stderr and exits 2.
#
#   command_line.sh path/to/kivora VERSION
set -u
exe=${1:?usage: $0 path/to/kivora VERSION} version=${2:?usage: $0 path/to/kivora VERSION}
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$exe" "$@" >"$out" 2>"$err"; }

run --version
[[ $? == 0 && $(cat "$out") == "kivora $version" && ! -s $err ]] || fail "--version: '$(cat "$out")' '$(cat "$err")'"
run --help
[[ $? == 0 && $(head -n 1 "$out") == "Usage: kivora [OPTION]..." && ! -s $err ]] || fail "--help: $(head -n 2 "$out")"
grep -q -- --window "$out" || fail "--help does not name --window"

for args in "--fullscreen" "--window --nope" "level3"; do
  # shellcheck disable=SC2086
  run $args
  code=$?
  [[ $code == 2 ]] || fail "'$args' exited $code, not 2"
  [[ ! -s $out ]] || fail "'$args' printed on stdout"
  [[ $(head -n 1 "$err") == "kivora: "*"'"* ]] || fail "'$args': first line '$(head -n 1 "$err")'"
  [[ $(sed -n 2p "$err") == "Usage: kivora [OPTION]..." ]] || fail "'$args': no usage after the error"
done
echo "ok: --help, --version (kivora $version), and exit 2 with the usage for unknown options"
