#!/usr/bin/env bash
# Retakes the store screenshots named in the AppStream file by playing each
# script in dist/linux/screenshots/ through the built game, headless with a
# fixed frame time and a fresh data folder: tools/take-screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$root/${1:-build}/tidytrip"
shots="$root/dist/linux/screenshots"
[[ -x "$binary" ]] || { echo "no game binary at $binary (build it first)" >&2; exit 1; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for script in "$shots"/*.script; do
  read -r first <"$script"
  extra=()
  if [[ $first == '#!'* ]]; then read -r -a extra <<<"${first#'#!'}"; fi
  rm -rf "$data/save" && mkdir -p "$data/save"
  (cd "$shots" && "$binary" --headless --fixed-dt 0.0166667 --data-dir "$data/save" \
    --script "$script" "${extra[@]}" >"$data/log" 2>&1) || {
    echo "$(basename "$script") failed:" >&2
    tail -5 "$data/log" >&2
    exit 1
  }
  echo "played $(basename "$script")"
done
