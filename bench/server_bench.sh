#!/usr/bin/env bash
# The hiscore server's figures, on SQLite and on a PostgreSQL of its own
# (scripts/with-postgres.sh, with fsync on as in service): submissions per
# second and leaderboard reads per second from a bounded load generator on
# loopback, and whole-course runs verified per second (the verifier's child,
# one run after another on one core, and two at a time).
#   bash bench/server_bench.sh BUILD_FOLDER [SECONDS]
set -euo pipefail
build=$(readlink -f "${1:?usage: $0 BUILD_FOLDER [SECONDS]}")
seconds=${2:-10}
cd "$(dirname "$0")/.."
if [ -z "${KIVORA_POSTGRES:-}" ]; then
  KIVORA_PG_DURABLE=1 exec bash scripts/with-postgres.sh bash "$0" "$build" "$seconds"
fi
load=$build/bench/kivora_server_load
work=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill $server_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
"$build/bench/kivora_record_runs" "$work"

# Starts kivora-server with these options; sets $port.
start() {
  "$build/kivora-server" --data "$build" --port 0 --rate 0 --submit-rate 0 "$@" >"$work/out" 2>"$work/log" &
  server_pid=$!
  for _ in $(seq 100); do
    port=$(sed -nE 's#.*serving http://127.0.0.1:([0-9]+)/.*#\1#p' "$work/out")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "the server did not start:"; cat "$work/log"; exit 1
}
stop() { kill "$server_pid"; wait "$server_pid" || true; server_pid=; }
now() { date +%s.%N; }
rate() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%d in %.2f s = %.2f per second", n, b - a, n / (b - a) }'; }

echo "== whole-course runs verified: the child that replays each ($(wc -c <"$work/whole-course.krun") bytes)"
mkdir -p "$work/verify"
verify() { (cd "$work/verify" && TMPDIR="$work/verify" "$build/kivora-server" --verify-run "$build" <"$work/whole-course.krun" >/dev/null); }
n=10
began=$(now)
for _ in $(seq $n); do verify; done
echo "one core: $(rate $n "$began" "$(now)")"
began=$(now)
for _ in $(seq $((n / 2))); do verify & verify; wait; done
echo "two at a time: $(rate $n "$began" "$(now)")"

for backend in sqlite postgresql; do
  echo "== $backend"
  if [ $backend = sqlite ]; then db=$work/bench.sqlite; else db=$KIVORA_POSTGRES; fi
  start --database "$db" --verifiers 0
  "$load" post "$port" "$work/one-player-1.krun" 4 2000
  stop
  # A full table to read: 10,000 entries of verified runs, made in the database itself.
  fill="WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
    INSERT INTO entries (run_id, seq, name, score, players, picture_set, time_of_day, verified_at)
    SELECT (SELECT MIN(id) FROM runs), i, 'BENCH', (i * 7919) % 100000, 1, 1, 'day', i FROM n; ANALYZE;"
  if [ $backend = sqlite ]; then sqlite3 "$db" "$fill"; else psql -q "$db" -c "$fill" >/dev/null; fi
  echo "-- as served (leaderboard answers kept for at most 1 s)"
  start --database "$db" --verifiers 0
  "$load" get "$port" "/api/leaderboard?players=1&set=1&limit=20" 8 "$seconds"
  "$load" get "$port" "/api/leaderboard?players=1&set=1&offset=5000&limit=100" 8 "$seconds"
  "$load" get "$port" "/api/runs/2" 8 "$seconds"
  stop
  echo "-- every read from the database (--board-cache 0)"
  start --database "$db" --verifiers 0 --board-cache 0
  "$load" get "$port" "/api/leaderboard?players=1&set=1&limit=20" 8 "$seconds"
  "$load" get "$port" "/api/leaderboard?players=1&set=1&offset=5000&limit=100" 8 "$seconds"
  stop
done
