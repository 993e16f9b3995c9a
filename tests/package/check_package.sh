#!/usr/bin/env bash
# Builds the Debian packages from a configured build folder and checks them as
# Debian's tools do: lintian (no errors or warnings), desktop-file-validate
# on the desktop entry and appstreamcli on the metainfo, and that the game's
# package holds what an install needs (game, data, desktop entry, icons,
# metainfo, man page) and no key or score file, and the server's its program,
# manual page and a systemd unit that runs it as a user of its own.
#
#   check_package.sh path/to/build
set -u
build=$(readlink -f "${1:?usage: $0 path/to/build}")
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack lintian desktop-file-validate appstreamcli dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh)"
done
out=$(mktemp -d "${TMPDIR:-/tmp}/kivora-package.XXXXXX") || fail "no temp dir"
trap 'rm -rf "$out"' EXIT

version=$("$build/kivora" --version | cut -d' ' -f2)
[[ -n $version ]] || fail "kivora --version printed no version"
(cd "$build" && cpack -B "$out") >"$out/cpack.txt" 2>&1 || fail "cpack failed: $(tail -n 5 "$out/cpack.txt")"
deb=$out/kivora_${version}_amd64.deb
[[ -f $deb ]] || fail "no $(basename "$deb"): $(ls "$out")"

dpkg-deb -x "$deb" "$out/root" || fail "dpkg-deb cannot unpack the package"
id=$(basename "$(ls "$out"/root/usr/share/applications/*.desktop)" .desktop)
for f in usr/games/kivora usr/share/games/kivora/data/gfx-1/font.png usr/share/games/kivora/data/level9.map \
  usr/share/games/kivora/data/sfx usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/32x32/apps/$id.png \
  usr/share/icons/hicolor/256x256/apps/$id.png usr/share/man/man6/kivora.6.gz usr/share/doc/kivora/copyright; do
  [[ -e $out/root/$f ]] || fail "the package lacks /$f"
done
found=$(cd "$out/root" && find . -name 'keys.dat*' -o -name 'scores.dat*')
[[ -z $found ]] || fail "the package ships player files: $found"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libsdl2-2.0-0* && $depends == *libpng16-16* ]] || fail "Depends lacks the libraries: $depends"
grep -q "<release version=\"$version\"" "$out/root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's release is not $version"

server_deb=$out/kivora-server_${version}_amd64.deb
if [ -x "$build/kivora-server" ]; then
  [[ -f $server_deb ]] || fail "no $(basename "$server_deb"): $(ls "$out")"
  dpkg-deb -x "$server_deb" "$out/server" || fail "dpkg-deb cannot unpack the server package"
  unit=$out/server/usr/lib/systemd/system/kivora-server.service
  for f in usr/bin/kivora-server usr/share/man/man8/kivora-server.8.gz usr/share/doc/kivora-server/copyright; do
    [[ -e $out/server/$f ]] || fail "the server package lacks /$f"
  done
  [[ -f $unit ]] || fail "the server package has no systemd unit"
  grep -q '^DynamicUser=yes' "$unit" && grep -q '^StateDirectory=kivora-server' "$unit" &&
    grep -q -- '--database ${KIVORA_SERVER_DATABASE}' "$unit" &&
    grep -q '^Environment=KIVORA_SERVER_DATABASE=/var/lib/kivora-server/' "$unit" ||
    fail "the unit does not run the server as its own user with its database under /var/lib"
  [[ $(dpkg-deb -f "$server_deb" Depends) == *"kivora (= $version)"* ]] || fail "the server does not depend on the game's data"
  if command -v systemd-analyze >/dev/null; then
    systemd-analyze verify "$unit" 2>&1 | grep -v -e 'kivora-server: No such file' -e 'is not executable' -e "Command 'man " | grep . &&
      fail "systemd-analyze finds fault with the unit"
  fi
else
  server_deb=
fi

echo "== desktop-file-validate"
desktop-file-validate "$out/root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$out/root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
echo "== lintian"
lintian --fail-on error,warning --info "$deb" $server_deb 2>&1 | grep -v 'running with root privileges' | tee "$out/lintian.txt"
[[ ${PIPESTATUS[0]} == 0 ]] || fail "lintian reports errors or warnings"
echo "ok: $(basename "$deb"), Depends: $depends"
