#!/usr/bin/env bash
# The game beside a bare SDL2 window, under one X display (Xvfb), with the
# accelerated renderer and with SDL's software renderer:
#   bench/side_by_side.sh [BUILD_DIR]      (default: build)
# Prints each run's figures from --stats and the game's ratios to the
# baseline. Needs Xvfb (tools/install-deps.sh --bench installs it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${1:-build}"
game="$build/tidytrip"
bare="$build/bench/tt_bare_window"
idle_seconds=${TT_BENCH_IDLE:-20}
for f in "$game" "$bare"; do
  [[ -x "$f" ]] || { echo "missing $f: build first (tools/build.sh)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing: bash tools/install-deps.sh --bench" >&2; exit 2; }

scratch="$(mktemp -d)"
display_no=$((90 + RANDOM % 100))
Xvfb ":$display_no" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 1
cd "$scratch"  # the trip's screenshots land here
export DISPLAY=":$display_no" SDL_AUDIODRIVER=dummy

# Lines "stats KEY=VALUE ..." of one run, written to FILE.
run_for() {  # SECONDS FILE COMMAND...
  local seconds=$1 out=$2; shift 2
  timeout -s INT "$seconds" "$@" --stats >"$out" 2>/dev/null || true
}
first_frame() { grep -o 'first-frame-ms=[0-9.]*' "$1" | head -1 | cut -d= -f2; }
peak_rss() { grep -o 'peak-rss-kb=[0-9]*' "$1" | tail -1 | cut -d= -f2; }
# Mean of a per-second field over the last N whole seconds.
tail_mean() {  # FILE FIELD N
  grep '^stats second=' "$1" | tail -n "$3" | grep -o "$2=[0-9.]*" | cut -d= -f2 |
    awk '{ s += $1; n++ } END { if (n) printf "%.1f", s / n; else print "nan" }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }'; }

cat >"$scratch/menu.script" <<'SCRIPT'
# The first run's privacy popup answered, then the menu left alone.
expect-active @OkButton 3
tap @OkButton
SCRIPT
cat >"$scratch/popup.script" <<'SCRIPT'
# The settings panel opened on the menu (it pauses the game), then left
# waiting for a tap.
expect-active @OkButton 3
tap @OkButton
wait 12
tap @SettingButton
expect-active @HomeButton 1
SCRIPT

for driver in accelerated software; do
  if [[ $driver == software ]]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
  rm -rf "$scratch/data"; mkdir -p "$scratch/data"
  run_for "$idle_seconds" "$scratch/bare" "$bare"
  run_for "$idle_seconds" "$scratch/menu" "$game" --data-dir "$scratch/data" --script "$scratch/menu.script"
  rm -rf "$scratch/data"; mkdir -p "$scratch/data"
  run_for "$idle_seconds" "$scratch/popup" "$game" --data-dir "$scratch/data" --script "$scratch/popup.script"
  rm -rf "$scratch/data"; mkdir -p "$scratch/data"
  run_for 600 "$scratch/trip" "$game" --data-dir "$scratch/data" --fixed-dt 0.0166667 \
    --script "$root/tests/scenes/scripts/whole_trip.script"

  bare_cpu=$(tail_mean "$scratch/bare" cpu-ms 5)
  menu_cpu=$(tail_mean "$scratch/menu" cpu-ms 5)
  echo "== $driver renderer"
  printf '%-34s %10s %10s %7s\n' figure game baseline ratio
  printf '%-34s %10s %10s %7s\n' "first frame (ms)" "$(first_frame "$scratch/menu")" \
    "$(first_frame "$scratch/bare")" "$(ratio "$(first_frame "$scratch/menu")" "$(first_frame "$scratch/bare")")"
  printf '%-34s %10s %10s %7s\n' "idle menu CPU (ms per second)" "$menu_cpu" "$bare_cpu" \
    "$(ratio "$menu_cpu" "$bare_cpu")"
  printf '%-34s %10s %10s %7s\n' "idle menu frames per second" "$(tail_mean "$scratch/menu" frames 5)" \
    "$(tail_mean "$scratch/bare" frames 5)" ""
  printf '%-34s %10s %10s %7s\n' "open settings panel frames/second" "$(tail_mean "$scratch/popup" frames 3)" "" ""
  printf '%-34s %10s %10s %7s\n' "peak memory, menu (kB)" "$(peak_rss "$scratch/menu")" \
    "$(peak_rss "$scratch/bare")" "$(ratio "$(peak_rss "$scratch/menu")" "$(peak_rss "$scratch/bare")")"
  printf '%-34s %10s %10s %7s\n' "peak memory, whole trip (kB)" "$(peak_rss "$scratch/trip")" \
    "$(peak_rss "$scratch/bare")" "$(ratio "$(peak_rss "$scratch/trip")" "$(peak_rss "$scratch/bare")")"
done
