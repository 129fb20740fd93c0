#!/usr/bin/env bash
# The game beside a bare SDL2 window, under one X display (Xvfb), with the
# accelerated renderer and with SDL's software renderer:
#   bench/side_by_side.sh [BUILD_DIR]      (default: build)
# Prints each run's figures from --stats and the game's ratios to the
# baseline. Needs Xvfb (tools/install-deps.sh --bench installs it).
#   TT_BENCH_BEFORE=DIR   also runs DIR's game (an older build, say) in the
#                         same run, so that a change is measured under the
#                         same load as what it is compared with
#   TT_BENCH_TRIP=0       leaves out the whole trip (minutes per renderer)
#   TT_BENCH_IDLE=S       seconds of each idle run (default 20)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
abs() { [[ $1 == /* ]] && echo "$1" || echo "$root/$1"; }
build="$(abs "${1:-build}")"
bare="$build/bench/tt_bare_window"
idle_seconds=${TT_BENCH_IDLE:-20}
games=(game)
declare -A exe=([game]="$build/tidytrip")
if [[ -n ${TT_BENCH_BEFORE:-} ]]; then
  games+=(before)
  exe[before]="$(abs "$TT_BENCH_BEFORE")/tidytrip"
fi
for f in "$bare" "${exe[@]}"; do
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
# A game run on a fresh data folder (a first run: the privacy popup comes up).
run_game() {  # SECONDS FILE EXE ARGS...
  local seconds=$1 out=$2 game=$3; shift 3
  rm -rf "$scratch/data"; mkdir -p "$scratch/data"
  run_for "$seconds" "$out" "$game" --data-dir "$scratch/data" "$@"
}
first_frame() { grep -o 'first-frame-ms=[0-9.]*' "$1" | head -1 | cut -d= -f2; }
peak_rss() { grep -o 'peak-rss-kb=[0-9]*' "$1" | tail -1 | cut -d= -f2; }
# Mean of a per-second field over the last N whole seconds.
tail_mean() {  # FILE FIELD N
  grep '^stats second=' "$1" | tail -n "$3" | grep -o "$2=[0-9.]*" | cut -d= -f2 |
    awk '{ s += $1; n++ } END { if (n) printf "%.1f\n", s / n; else print "nan" }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

cat >"$scratch/menu.script" <<'SCRIPT'
# The first run's privacy popup answered, then the menu left alone.
expect-active @OkButton 3
tap @OkButton
SCRIPT
cat >"$scratch/popup.script" <<'SCRIPT'
# The settings panel opened on the menu (it pauses the game), then left
# waiting for a tap. The script ends at once: a running script keeps
# frames coming.
expect-active @OkButton 3
tap @OkButton
wait 9
wait 1
tap @SettingButton
expect-active @HomeButton 1
SCRIPT

# One row: a figure of every game, the baseline's, and each game's ratio.
row() {  # LABEL BASELINE VALUE...
  local label=$1 base=$2; shift 2
  local values=("$@") line
  line=$(printf '%-34s' "$label")
  for v in "${values[@]}"; do line+=$(printf ' %10s' "$v"); done
  line+=$(printf ' %10s' "$base")
  for v in "${values[@]}"; do line+=$(printf ' %7s' "$(ratio "$v" "$base")"); done
  echo "$line"
}

for driver in accelerated software; do
  if [[ $driver == software ]]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
  run_for "$idle_seconds" "$scratch/bare" "$bare"
  for g in "${games[@]}"; do
    run_game "$idle_seconds" "$scratch/$g.menu" "${exe[$g]}" --script "$scratch/menu.script"
    run_game "$idle_seconds" "$scratch/$g.popup" "${exe[$g]}" --script "$scratch/popup.script"
    if [[ ${TT_BENCH_TRIP:-1} != 0 ]]; then
      run_game 900 "$scratch/$g.trip" "${exe[$g]}" --fixed-dt 0.0166667 \
        --script "$root/tests/scenes/scripts/whole_trip.script"
    else
      : >"$scratch/$g.trip"
    fi
  done

  echo "== $driver renderer"
  header=$(printf '%-34s' figure)
  for g in "${games[@]}"; do header+=$(printf ' %10s' "$g"); done
  header+=$(printf ' %10s' baseline)
  for g in "${games[@]}"; do header+=$(printf ' %7s' "ratio"); done
  echo "$header"
  each() { local f=$1 suffix=$2; shift 2; for g in "${games[@]}"; do "$f" "$scratch/$g.$suffix" "$@"; done; }
  row "first frame (ms)" "$(first_frame "$scratch/bare")" $(each first_frame menu)
  row "idle menu CPU (ms per second)" "$(tail_mean "$scratch/bare" cpu-ms 5)" \
    $(each tail_mean menu cpu-ms 5)
  row "idle menu frames per second" "$(tail_mean "$scratch/bare" frames 5)" \
    $(each tail_mean menu frames 5)
  row "open settings panel frames/second" "" $(each tail_mean popup frames 3)
  row "open settings panel CPU (ms/s)" "$(tail_mean "$scratch/bare" cpu-ms 5)" \
    $(each tail_mean popup cpu-ms 3)
  row "peak memory, menu (kB)" "$(peak_rss "$scratch/bare")" $(each peak_rss menu)
  if [[ ${TT_BENCH_TRIP:-1} != 0 ]]; then
    row "peak memory, whole trip (kB)" "$(peak_rss "$scratch/bare")" $(each peak_rss trip)
  fi
done
