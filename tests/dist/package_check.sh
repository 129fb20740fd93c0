#!/usr/bin/env bash
# Builds the Debian package of a build folder into a scratch folder and
# checks what apt will see: package_check.sh BUILD_DIR
#  - Depends names the libraries the binary links and the font it reads;
#  - the binary, its data, the menu entry and the icon are in it, under /usr.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1) || {
  cat "$tmp/cpack.log" >&2
  fail "cpack -G DEB"
}
debs=("$tmp"/tidytrip_*.deb)
[[ -f ${debs[0]} ]] || fail "no tidytrip_*.deb was written"
deb="${debs[0]}"

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 \
  libbox2d2 libsqlite3-0 fonts-sil-andika; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The game mixes its own sounds on SDL's device; SDL_mixer would bring a
# synthesiser and its libraries into every player's memory for nothing.
if grep -q "mixer" <<<"$depends"; then fail "Depends names SDL_mixer: $depends"; fi

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents"
for path in ./usr/bin/tidytrip ./usr/share/tidytrip/art/ ./usr/share/tidytrip/sound/ \
  ./usr/share/applications/com.tidytrip.game.desktop \
  ./usr/share/metainfo/com.tidytrip.game.metainfo.xml \
  ./usr/share/icons/hicolor/256x256/apps/com.tidytrip.game.png \
  ./usr/share/man/man6/tidytrip.6.gz; do
  grep -qx -- "$path" "$tmp/contents" || fail "the package lacks $path"
done
echo "$(basename "$deb"): Depends: $depends"
