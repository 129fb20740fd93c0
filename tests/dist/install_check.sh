#!/usr/bin/env bash
# Installs a build folder into a fresh prefix and checks the result the way
# a parent and a distribution meet it: install_check.sh BUILD_DIR SCRIPT_DIR
#  - the installed binary plays a short script headless from another folder,
#    reading its art and sounds from the prefix (no TT_ASSET_DIR);
#  - the menu entry and the store metadata pass their validators;
#  - the man page names every option --help lists;
#  - started without any display and without --headless, it exits non-zero
#    with one line that names what is missing and points at --headless.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$2" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
  cat "$tmp/install.log" >&2
  fail "cmake --install"
}
app="$prefix/bin/tidytrip"
desktop="$prefix/share/applications/com.tidytrip.game.desktop"
metainfo="$prefix/share/metainfo/com.tidytrip.game.metainfo.xml"
for f in "$app" "$desktop" "$metainfo" "$prefix/share/man/man6/tidytrip.6.gz" \
  "$prefix/share/icons/hicolor/48x48/apps/com.tidytrip.game.png" \
  "$prefix/share/icons/hicolor/scalable/apps/com.tidytrip.game.svg" \
  "$prefix/share/tidytrip/icon.png"; do
  [[ -e $f ]] || fail "not installed: ${f#"$prefix"/}"
done
[[ -d $prefix/share/tidytrip/art && -d $prefix/share/tidytrip/sound ]] ||
  fail "the game's art and sounds are not under share/tidytrip"
if find "$prefix/share/tidytrip" -name 'CMakeFiles' -o -name 'Makefile' -o -name '*.cmake' |
  grep -q .; then
  fail "build system files were installed with the assets"
fi

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 || {
  cat "$tmp/appstream.log" >&2
  fail "appstreamcli validate"
}

work="$tmp/elsewhere"
mkdir -p "$work"
status=0
(cd "$work" && env -u TT_ASSET_DIR SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$app" --headless --fixed-dt 0.0166667 --offline --data-dir "$work/data" \
  --script "$here/installed.script" >"$tmp/play.log" 2>&1) || status=$?
if ((status != 0)) || grep -q "ERROR" "$tmp/play.log"; then
  tail -20 "$tmp/play.log" >&2
  fail "the installed game did not play its script cleanly (exit $status)"
fi
[[ -s $work/selection.png ]] || fail "the script's screenshot was not written"

"$app" --help >"$tmp/help.txt"
for option in $(grep -o -- '--[a-z][a-z-]*' "$tmp/help.txt" | sort -u); do
  zcat "$prefix/share/man/man6/tidytrip.6.gz" | sed 's/\\-/-/g' | grep -q -- "$option" ||
    fail "the man page does not describe $option"
done

# No X11, no Wayland socket, no driver asked for: SDL can only offer an
# invisible driver. Both with a runtime folder (a remote shell) and without
# one (a container). A timeout guards against playing on invisibly.
mkdir -p "$tmp/runtime"
for runtime in "$tmp/runtime" ""; do
  status=0
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER \
    -u XDG_RUNTIME_DIR ${runtime:+XDG_RUNTIME_DIR="$runtime"} timeout 60 "$app" \
    --data-dir "$work/data" >"$tmp/nodisplay.out" 2>"$tmp/nodisplay.err") || status=$?
  where="XDG_RUNTIME_DIR ${runtime:+set}${runtime:-unset}"
  ((status != 0 && status != 124)) ||
    fail "started without a display ($where), the game exited with $status"
  lines=$(wc -l <"$tmp/nodisplay.err")
  if ((lines != 1)) || ! grep -q -- "no display.*--headless" "$tmp/nodisplay.err"; then
    cat "$tmp/nodisplay.err" >&2
    fail "without a display ($where) the game should print one line naming what is missing and --headless"
  fi
done
echo "installed, played, validated"
