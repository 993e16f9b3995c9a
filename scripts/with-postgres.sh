#!/usr/bin/env bash
# Runs a command beside a PostgreSQL of its own: Debian's postgresql 15, made
# with initdb in a temporary folder by an unprivileged user (nobody, when
# started as root), reachable only on a Unix socket in that folder, stopped and
# removed when the command ends. The command finds the database's URL in
# $KIVORA_POSTGRES.
#   bash scripts/with-postgres.sh COMMAND [ARG]...
set -u
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "with-postgres: PostgreSQL is not installed (bash scripts/setup.sh)" >&2
  exit 1
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/kivora-pg.XXXXXX") || exit 1
as=()
if [ "$(id -u)" -eq 0 ]; then
  # PostgreSQL refuses to run as root.
  chown nobody "$dir"
  as=(runuser -u nobody --)
fi
stop() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM
if ! "${as[@]}" "$bin/initdb" -D "$dir/data" -A trust -U kivora -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
  echo "with-postgres: initdb failed:" >&2
  cat "$dir/initdb.log" >&2
  exit 1
fi
# No TCP at all. The data folder is thrown away, so tests skip syncing it; a
# benchmark keeps the syncing a real server does (KIVORA_PG_DURABLE=1).
sync="-c fsync=off -c synchronous_commit=off"
[ "${KIVORA_PG_DURABLE:-0}" = 1 ] && sync=""
if ! "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses='' -k $dir $sync -c max_connections=100" \
  start >/dev/null; then
  echo "with-postgres: PostgreSQL did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
"${as[@]}" "$bin/createdb" -h "$dir" -U kivora kivora || exit 1
export KIVORA_POSTGRES="postgresql://kivora@/kivora?host=$dir"
"$@"
