#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs to build, run and test the game.
set -euo pipefail
pkgs=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-mixer-dev libpng-dev zlib1g-dev
      librsvg2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
      googletest libgtest-dev libgmock-dev libbenchmark-dev
      clang libclang-rt-14-dev
      xvfb xdotool imagemagick x11-utils libx11-dev util-linux librsvg2-bin
      dpkg-dev file lintian desktop-file-utils appstream
      libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev sqlite3 libssl-dev libpqxx-dev postgresql-15 curl jq)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
