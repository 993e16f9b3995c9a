#!/usr/bin/env bash
# The folder graph of src/, checked from the sources (the build enforces the
# same with each library's include path):
#   platform <- core <- game <- render <- app,  core <- menus <- app,  replay beside app,
#   and the hiscore server and the desktop's sending to it above them all (nothing of the game includes either).
# Also: no include climbs out of its folder with `..`; only src/platform
# includes SDL or libpng; drawing (src/render) takes no pointer or reference to
# mutable state (the Canvas it draws on is the one exception); one function
# outside src/platform presents a frame.
src=${1:?source folder}
status=0

declare -A sees=(
  [platform]="platform"
  [core]="core platform"
  [game]="game core platform"
  [menus]="menus core platform"
  [render]="render game core platform"
  [replay]="replay game menus core platform"
  [app]="app render replay menus game core platform"
  [server]="server app render replay menus game core platform"
  [send]="send app render replay menus game core platform"
)

# A relative include would walk around the include paths below.
hits=$(grep -rnE '#\s*include\s*[<"][^>"]*\.\.' "$src" --include='*.cpp' --include='*.h' || true)
if [ -n "$hits" ]; then
  echo "an include climbs out of its folder with '..' (name it from src/, as \"layer/file.h\"):"
  echo "$hits"
  status=1
fi

hits=$(grep -rnE '#\s*include\s*[<"](SDL|png\.h|pngconf)' "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/" || true)
if [ -n "$hits" ]; then
  echo "SDL or libpng included outside src/platform:"
  echo "$hits"
  status=1
fi

for dir in "$src"/*/; do
  layer=$(basename "$dir")
  if [ -z "${sees[$layer]+x}" ]; then
    echo "src/$layer is no known layer: give it its place in the graph"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -nE 's/.*#\s*include\s*"([a-z_]+)\/.*/\1/p' <<<"$text")
    [ -z "$target" ] && continue
    if [[ " ${sees[$layer]} " != *" $target "* ]]; then
      echo "$file:$line: src/$layer may not include src/$target: $text"
      status=1
    fi
  done < <(grep -rnE '#\s*include\s*"' "$dir" --include='*.cpp' --include='*.h')
done

# Drawing reads state and changes none: in src/render every pointer or reference to a type (one of
# ours, a std:: one, auto or a built-in) is to const, but the Canvas it draws on.
types='(?:std::)?[A-Z]\w*(?:<[^<>;]*>)?|auto|int|float|bool|char|double|unsigned|long|short|void'
hits=$(grep -rnP "(?<!const )(?<![\\w:])($types)\\s*[&*]+\\s*[A-Za-z_]" "$src/render" --include='*.cpp' --include='*.h' |
  grep -vP '\bCanvas\s*&' || true)
if [ -n "$hits" ]; then
  echo "drawing takes a pointer or reference to mutable state:"
  echo "$hits"
  status=1
fi

# Drawing is handed the Canvas, the drawing half of the platform, and nothing else of it.
hits=$(grep -rnE '#\s*include\s*"platform/' "$src/render" --include='*.cpp' --include='*.h' | grep -v '"platform/canvas\.h"' || true)
if [ -n "$hits" ]; then
  echo "drawing includes more of the platform than platform/canvas.h:"
  echo "$hits"
  status=1
fi

presents=$(grep -rn 'presentFrame(' "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/" | grep -v '^\S*:\s*//' || true)
if [ "$(grep -c . <<<"$presents")" != 1 ]; then
  echo "presentFrame must be called from exactly one place outside src/platform, found:"
  echo "$presents"
  status=1
fi

[ $status = 0 ] && echo "ok: the folder graph holds, no include climbs with .., drawing takes const state, one present"
exit $status
