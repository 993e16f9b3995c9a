#!/usr/bin/env bash
# `kivora --replay FILE --headless`: one result line for a good recording, and
# for a damaged, truncated or missing one a single error line and exit 2.
set -u
exe=${1:?usage: $0 path/to/kivora recording}
recording=${2:?usage: $0 path/to/kivora recording}
work=$(mktemp -d "${TMPDIR:-/tmp}/kivora-replay-cmd.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$exe" --replay "$recording" --headless >"$work/out" 2>"$work/err" || fail "a good recording exits $? ($(cat "$work/err"))"
[[ $(wc -l <"$work/out") -eq 1 ]] || fail "expected one line, got: $(cat "$work/out")"
grep -Eq '^replay: [0-9]+ frames, score1 -?[0-9]+, score2 -?[0-9]+, digest [0-9a-f]{16}$' "$work/out" ||
  fail "unexpected line: $(cat "$work/out")"
echo "good: $(cat "$work/out")"

size=$(stat -c %s "$recording")
head -c $((size / 2)) "$recording" >"$work/truncated.krec"
cp "$recording" "$work/damaged.krec"
printf '\x55' | dd of="$work/damaged.krec" bs=1 seek=$((size * 3 / 4)) conv=notrunc status=none
printf 'not a recording at all' >"$work/garbage.krec"
for bad in truncated damaged garbage missing; do
  code=0
  "$exe" --replay "$work/$bad.krec" --headless >"$work/out" 2>"$work/err" || code=$?
  [[ $code -eq 2 ]] || fail "$bad recording exits $code, not 2"
  [[ ! -s $work/out ]] || fail "$bad recording printed: $(cat "$work/out")"
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$bad recording: expected one error line, got: $(cat "$work/err")"
  echo "$bad: $(cat "$work/err")"
done
echo "PASS"
