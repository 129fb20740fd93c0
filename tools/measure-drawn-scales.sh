#!/usr/bin/env bash
# Plays every input script under tests/scenes/scripts headless and writes
# assets/art/raster-zoom.txt: each picture drawn in them with the largest
# scale it was drawn at for more than a moment, so that the build rasterises
# it at that size (never
# below 0.25, nor above 2, nor grown past 2048 pixels a side: a camera zooming in for a
# moment is not worth a texture of tens of megabytes; pictures not drawn in
# any script stay at 1).
#   tools/measure-drawn-scales.sh [BUILD_DIR]     (default: build)
# Rebuild afterwards to rasterise the pictures again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"
[[ $build == /* ]] || build="$root/$build"
game="$build/tidytrip"
[[ -x $game ]] || { echo "missing $game: build first (tools/build.sh)" >&2; exit 2; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # screenshots the scripts take land here
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# One script: its figures in N.scales, or nothing when it fails.
play() {  # N SCRIPT
  local n=$1 script=$2 extra
  extra=$(head -1 "$script" | sed -n 's/^#!//p')
  mkdir -p "run$n" && cd "run$n"
  # shellcheck disable=SC2086  # the script's own extra options, word by word
  if ! "$game" --headless --fixed-dt 0.0166667 --data-dir data --script "$script" $extra \
    --drawn-scales "$scratch/$n.scales" >log 2>&1; then
    echo "$(basename "$script") failed; its figures are left out ($(tail -1 log))" >&2
    rm -f "$scratch/$n.scales"
  fi
}
export -f play
export game scratch
# Every frame is drawn while measuring, so the scripts take a while: three
# at a time.
ls "$root"/tests/scenes/scripts/*.script | awk '{ print NR, $0 }' |
  xargs -P "${TT_JOBS:-3}" -L 1 bash -c 'play "$0" "$1"'
out="$root/assets/art/raster-zoom.txt"
{
  echo "# NAME ZOOM WIDTH HEIGHT PIXELS_W PIXELS_H: each picture is rasterised at"
  echo "# ZOOM, the largest scale the game draws it at for more than a moment, to"
  echo "# exactly PIXELS_W x PIXELS_H; WIDTH x HEIGHT is its own size. Written by"
  echo "# tools/measure-drawn-scales.sh; a picture not listed is rasterised at 1."
  # Only pictures rasterised from an SVG: a photo made while playing is not.
  find "$root/assets/art" -name '*.svg' -printf '%f\n' | sed 's/\.svg$//' >"$scratch/stems"
  # A soft picture (no outline to keep sharp) says how far it may grow in
  # its root element, data-max-zoom="Z": it is drawn larger than that,
  # stretched, in less memory.
  grep -o -m1 -H 'data-max-zoom="[0-9.]*"' -r "$root/assets/art" --include='*.svg' |
    sed 's|.*/||; s|\.svg:data-max-zoom="| |; s|"$||' >"$scratch/caps" || true
  cat "$scratch"/*.scales | grep -v '^#' | awk 'NR == FNR { svg[$1]; next } $1 in svg' "$scratch/stems" - |
    awk 'FILENAME == ARGV[1] { cap[$1] = $2; next }
         { if (!($1 in s) || $2 > s[$1]) s[$1] = $2; w[$1] = $3; h[$1] = $4 }
         END { for (k in s) {
                 if (k in cap && s[k] > cap[k]) s[k] = cap[k]
                 z = int(s[k] * 100 + 0.999) / 100
                 side = w[k] > h[k] ? w[k] : h[k]
                 if (z > 1 && side * z > 2048) z = 2048 / side < 1 ? 1 : int(2048 / side * 100) / 100
                 if (z > 2) z = 2
                 if (z < 0.25) z = 0.25
                 # Whole pixels both ways, so that no edge is left half covered.
                 printf "%s %.2f %d %d %d %d\n", k, z, w[k], h[k], int(w[k] * z + 0.5), int(h[k] * z + 0.5) } }' "$scratch/caps" - | sort
} >"$out.new"
mv "$out.new" "$out"
echo "wrote $(grep -vc '^#' "$out") pictures to assets/art/raster-zoom.txt"
