#!/usr/bin/env bash
# The hiscore server's figures, on SQLite and on a PostgreSQL of its own
# (scripts/with-postgres.sh, with fsync on as in service): submissions per
# second, leaderboard reads per second from a bounded load generator on
# loopback, and whole-course runs verified per second by one verifier (one
# core) and by two.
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
# Seconds until no run is pending.
drain() {
  local began=$(date +%s.%N)
  while curl -sf "http://127.0.0.1:$port/api/health" | grep -q '"pending":[1-9]'; do sleep 0.05; done
  awk -v a="$began" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'
}

for backend in sqlite postgresql; do
  if [ $backend = sqlite ]; then db=$work/bench.sqlite; else
    db=$KIVORA_POSTGRES
    psql -q "$db" -c "DROP TABLE IF EXISTS entries, runs, schema_migrations" >/dev/null
  fi
  echo "== $backend"
  start --database "$db" --verifiers 0
  "$load" post "$port" tests/golden/menus_session.krec 4 2000
  # A full board to read from: 2000 verified runs' worth of entries.
  stop
  start --database "$db" --verifiers 2
  drain >/dev/null
  "$load" get "$port" "/api/leaderboard?players=1&set=1&limit=20" 8 "$seconds"
  "$load" get "$port" "/api/leaderboard?players=1&set=1&offset=1000&limit=100" 8 "$seconds"
  stop
  # Whole-course runs (the autopilot's 1-player game), by one verifier and by two.
  for verifiers in 1 2; do
    start --database "$db" --verifiers 0
    "$load" post "$port" tests/golden/one_player.krec 2 $((verifiers * 10)) >/dev/null
    stop
    start --database "$db" --verifiers $verifiers
    took=$(drain)
    echo "whole-course runs verified by $verifiers verifier(s): $((verifiers * 10)) in ${took} s = $(awk -v n=$((verifiers * 10)) -v t="$took" 'BEGIN { printf "%.2f", n / t }') per second"
    stop
  done
done
