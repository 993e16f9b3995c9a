#!/usr/bin/env bash
# Sets up the machine, builds the game and its hiscore server, and starts the
# server on 127.0.0.1 with an SQLite database in data/ of this checkout
# (server-data/kivora.sqlite); the URL is printed. KIVORA_SERVER_PORT picks the
# port (default 8080). KIVORA_SERVER_SITE=1 also builds the web site
# (scripts/web.sh) and serves it from the same origin: the game's page at /,
# which then offers to send its hiscores here, and the leaderboard at
# /leaderboard. Extra arguments go to kivora-server (see --help).
#   bash scripts/server.sh
#   KIVORA_SERVER_SITE=1 bash scripts/server.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
port=${KIVORA_SERVER_PORT:-8080}
if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -gt 65535 ]; then
  echo "server.sh: KIVORA_SERVER_PORT must be a port number, not '$port'" >&2
  exit 2
fi
site=()
case "${KIVORA_SERVER_SITE:-0}" in
  0) ;;
  1)
    bash scripts/web.sh --no-serve
    site=(--site build-web/site)
    ;;
  *) echo "server.sh: KIVORA_SERVER_SITE must be 0 or 1, not '$KIVORA_SERVER_SITE'" >&2; exit 2 ;;
esac
mkdir -p server-data
exec ./build/kivora-server --database server-data/kivora.sqlite --listen 127.0.0.1 --port "$port" --data build \
  "${site[@]}" "$@"
