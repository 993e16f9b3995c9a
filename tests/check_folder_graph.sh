#!/usr/bin/env bash
# The folder graph of src/, checked from the sources (the build enforces the
# same with each library's include path):
#   platform <- core <- game <- render <- app,  core <- menus <- app,  replay beside app.
# Also: only src/platform includes SDL or libpng; drawing (src/render) is handed
# no mutable state; one function outside src/platform presents a frame.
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
)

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

# Drawing reads state and changes none: no mutable world, record or menu state in src/render.
types='Game|World|Player|WorldObject|Bird|CrashStar|TextLabel|MenuState|FrameState|InputState'
hits=$(grep -rnP "(?<!const )\\b($types)\\s*&" "$src/render" --include='*.cpp' --include='*.h' || true)
if [ -n "$hits" ]; then
  echo "drawing takes mutable state:"
  echo "$hits"
  status=1
fi

presents=$(grep -rn 'presentFrame(' "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/" | grep -v '^\S*:\s*//' || true)
if [ "$(grep -c . <<<"$presents")" != 1 ]; then
  echo "presentFrame must be called from exactly one place outside src/platform, found:"
  echo "$presents"
  status=1
fi

[ $status = 0 ] && echo "ok: the folder graph holds, drawing takes const state, one present"
exit $status
