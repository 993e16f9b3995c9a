#!/usr/bin/env bash
# Renders the world SVGs into out/gfx-1 (and a rough pixel-art preview into out/gfx-2) and composes the
# test scenes into out/scenes-1 and out/scenes-2. Needs rsvg-convert, ImageMagick and cairo.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/out
mkdir -p "$out/gfx-1" "$out/gfx-2"
names=$(cut -f1 "$root/assets/manifest-world.tsv" | grep -v '^#' | grep -v '^$')
while IFS= read -r name; do
  base=${name%.png}
  svg1=$root/assets/svg/$base.svg
  [ -f "$svg1" ] || { echo "missing $svg1"; continue; }
  rsvg-convert "$svg1" -o "$out/gfx-1/$name"
  svg2=$root/assets/svg-2/$base.svg
  [ -f "$svg2" ] || svg2=$svg1
  w=$(identify -format %w "$out/gfx-1/$name"); h=$(identify -format %h "$out/gfx-1/$name")
  sw=$(( (w + 2) / 3 )); sh=$(( (h + 2) / 3 ))
  rsvg-convert -w "$sw" -h "$sh" "$svg2" -o "$out/tmp2.png"
  convert "$out/tmp2.png" +dither -colors 48 -filter point -resize 300% -crop "${w}x${h}+0+0" +repage \
    "$out/gfx-2/$name"
done <<< "$names"
if [ ! -x "$out/scene" ] || [ "$root/tools/scene/scene.cpp" -nt "$out/scene" ]; then
  g++ -std=c++20 -O1 "$root/tools/scene/scene.cpp" $(pkg-config --cflags --libs cairo) -o "$out/scene"
fi
"$out/scene" "${GFX1:-$out/gfx-1}" "$out/scenes-1" 1 2>&1 | grep -v 'left out' || true
"$out/scene" "${GFX2:-$out/gfx-2}" "$out/scenes-2" 2 2>&1 | grep -v 'left out' || true
