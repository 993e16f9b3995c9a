#!/usr/bin/env bash
# Fails when a file under src/ outside src/platform includes an SDL or libpng header.
src=${1:?source folder}
hits=$(grep -rnE '#\s*include\s*[<"](SDL|png\.h|pngconf)' "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/" || true)
if [ -n "$hits" ]; then
  echo "SDL or libpng included outside src/platform:"
  echo "$hits"
  exit 1
fi
echo "ok: only src/platform includes SDL or libpng"
