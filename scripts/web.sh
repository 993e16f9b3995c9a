#!/usr/bin/env bash
# Builds the game for the browser into build-web/site (index.html, the game's
# js and wasm, its data package) and serves it on 127.0.0.1.
#   bash scripts/web.sh             build, then serve (the URL is printed)
#   bash scripts/web.sh --no-serve  build only
# Everything comes from Debian: emscripten, and the sources of SDL2, SDL2_mixer,
# libpng and zlib (apt-get source), compiled once into build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
for arg in "$@"; do
  case "$arg" in
    --no-serve) serve=0 ;;
    *) echo "usage: bash scripts/web.sh [--no-serve]" >&2; exit 2 ;;
  esac
done
port=${KIVORA_WEB_PORT:-8080}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The native tools generate the pictures, sounds and levels the page packs.
bash scripts/setup.sh
missing=()
for p in emscripten nodejs dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node from elsewhere serves as well as Debian's.
if [ ${#missing[@]} -gt 0 ] && [ "${missing[*]}" = nodejs ] && command -v node >/dev/null; then missing=(); fi
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

sources=build-web/deps-src
if ! ls -d "$sources"/libsdl2-2* "$sources"/libsdl2-mixer-* "$sources"/libpng1.6-* "$sources"/zlib-* >/dev/null 2>&1; then
  # Source packages need a deb-src line; Debian 12's images ship only binary ones.
  if ! apt-get source --print-uris zlib >/dev/null 2>&1; then
    $sudo tee /etc/apt/sources.list.d/kivora-web-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    $sudo apt-get update
  fi
  rm -rf "$sources"
  mkdir -p "$sources"
  (cd "$sources" && apt-get source libsdl2 libsdl2-mixer libpng1.6 zlib >apt-source.log 2>&1) ||
    { cat "$sources/apt-source.log" >&2; echo "web.sh: apt-get source failed" >&2; exit 1; }
fi

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$(nproc)" --target kivora_data kivora_install_files

# Debian's emscripten with Debian's python: a python3 shim earlier in PATH (pyenv) costs a shell or two per compile.
if [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi
# Node from outside Debian does not find emscripten's own JS modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKIVORA_TESTS=OFF -DKIVORA_BENCH=OFF \
  -DKIVORA_ASSETS=OFF -DKIVORA_WEB_SOURCES="$PWD/$sources" -DKIVORA_WEB_DATA="$PWD/build/data" \
  -DKIVORA_WEB_ICONS="$PWD/build/install" >/dev/null
cmake --build build-web -j"$(nproc)" --target kivora kivora_web kivora_site
echo "web.sh: the site is in build-web/site"

if [ "$serve" -eq 1 ]; then
  echo "web.sh: playing at http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec node web/serve.js build-web/site "$port"
fi
