#!/usr/bin/env bash
# Builds the Debian package (build-package/kivora_<version>_amd64.deb) and
# installs it with apt, which also pulls in the libraries it depends on.
#   bash scripts/install.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Debian's hardening flags, as its own packages are built (CMake does not read CPPFLAGS).
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS" CFLAGS="$CFLAGS $CPPFLAGS"
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DKIVORA_TESTS=OFF -DKIVORA_BENCH=OFF
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack)
version=$(build-package/kivora --version | cut -d' ' -f2)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get install -y "$PWD/build-package/kivora_${version}_amd64.deb"
echo "installed: run kivora (or find Kivora among the games in your desktop's menu)"
