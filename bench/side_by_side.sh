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
#   TT_BENCH_RENDERERS="accelerated software"
#                         the renderers to run, in that order (the default:
#                         both)
#   TT_BENCH_IDLE=S       seconds of each idle run (default 20)
#   TT_BENCH_ROUNDS=N     rounds of the bare window and the menu, one after
#                         the other (default 3): the menu's rows are the
#                         medians over the rounds, and each ratio the median
#                         of the rounds' own ratios, so that a load that
#                         comes and goes moves them less than any one run
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
abs() { [[ $1 == /* ]] && echo "$1" || echo "$root/$1"; }
build="$(abs "${1:-build}")"
bare="$build/bench/tt_bare_window"
idle_seconds=${TT_BENCH_IDLE:-20}
rounds=${TT_BENCH_ROUNDS:-3}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "TT_BENCH_ROUNDS must be a whole number from 1" >&2; exit 2; }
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
# Median, lowest and highest of numbers, one a line ("nan" when none); the
# median of an even count is the mean of the middle two, printed with FORMAT.
median() {  # [FORMAT]
  sort -g | awk -v f="${1:-%.6g}" '{ v[n++] = $1 }
    END { if (!n) print "nan"; else if (n % 2) print v[(n - 1) / 2]; else printf f "\n", (v[n / 2 - 1] + v[n / 2]) / 2 }'
}
span() { sort -g | awk '{ v[n++] = $1 } END { if (n) printf "%s-%s\n", v[0], v[n - 1]; else print "nan" }'; }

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

# The whole trip as a child plays it: without the test's screenshots, which
# read the frame back and encode it, a cost no player's game pays.
grep -v '^shot ' "$root/tests/scenes/scripts/whole_trip.script" >"$scratch/trip.script"

# One row: a figure of every game, the baseline's, and each game's ratio.
row() {  # LABEL BASELINE VALUE...
  local label=$1 base=$2; shift 2
  local values=("$@") ratios=() v
  for v in "${values[@]}"; do ratios+=("$(ratio "$v" "$base")"); done
  line "$label" "$base" "${values[@]}" "${ratios[@]}"
}
line() {  # LABEL BASELINE VALUE... RATIO... (as many of each as games)
  local label=$1 base=$2; shift 2
  local text i
  text=$(printf '%-38s' "$label")
  for ((i = 0; i < ${#games[@]}; i++)); do text+=$(printf ' %13s' "$1"); shift; done
  text+=$(printf ' %13s' "$base")
  for ((i = 0; i < ${#games[@]}; i++)); do text+=$(printf ' %9s' "$1"); shift; done
  echo "$text"
}
# A figure of every round: FIGURE prints it for one run's file ("$@" after
# the file). Prints the row of medians and, with "span", the lowest and
# highest of the rounds below it.
rounds_row() {  # LABEL FIGURE SUFFIX span|one ARGS...
  local label=$1 figure=$2 suffix=$3 spans=$4; shift 4
  local r g v b values=() ratios=() value_spans=() ratio_spans=()
  for r in $(seq "$rounds"); do "$figure" "$scratch/bare.$r" "$@"; done >"$scratch/values.bare"
  for g in "${games[@]}"; do
    : >"$scratch/values.$g"
    : >"$scratch/ratios.$g"
    for r in $(seq "$rounds"); do
      v=$("$figure" "$scratch/$g.$suffix.$r" "$@")
      b=$("$figure" "$scratch/bare.$r" "$@")
      echo "$v" >>"$scratch/values.$g"
      ratio "$v" "$b" | grep -v '^-$' >>"$scratch/ratios.$g" || true
    done
    values+=("$(median <"$scratch/values.$g")")
    ratios+=("$(median %.2f <"$scratch/ratios.$g")")
    value_spans+=("$(span <"$scratch/values.$g")")
    ratio_spans+=("$(span <"$scratch/ratios.$g")")
  done
  line "$label" "$(median <"$scratch/values.bare")" "${values[@]}" "${ratios[@]}"
  if [[ $spans == span && $rounds -gt 1 ]]; then
    line "  lowest-highest of the $rounds" "$(span <"$scratch/values.bare")" "${value_spans[@]}" \
      "${ratio_spans[@]}"
  fi
}

echo "Rows marked * are medians of $rounds rounds of the bare window and the menu, run one"
echo "after the other (the order turned round every other round); their ratio is the median"
echo "of the rounds' own ratios. The other rows come from one run each."
for driver in ${TT_BENCH_RENDERERS:-accelerated software}; do
  [[ $driver == accelerated || $driver == software ]] ||
    { echo "TT_BENCH_RENDERERS: \"$driver\" is neither accelerated nor software" >&2; exit 2; }
  if [[ $driver == software ]]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
  for r in $(seq "$rounds"); do
    order=(bare "${games[@]}")
    if ((r % 2 == 0)); then order=("${games[@]}" bare); fi
    for p in "${order[@]}"; do
      if [[ $p == bare ]]; then
        run_for "$idle_seconds" "$scratch/bare.$r" "$bare"
      else
        run_game "$idle_seconds" "$scratch/$p.menu.$r" "${exe[$p]}" --script "$scratch/menu.script"
      fi
    done
  done
  for g in "${games[@]}"; do
    run_game "$idle_seconds" "$scratch/$g.popup" "${exe[$g]}" --script "$scratch/popup.script"
    if [[ ${TT_BENCH_TRIP:-1} != 0 ]]; then
      run_game 900 "$scratch/$g.trip" "${exe[$g]}" --fixed-dt 0.0166667 \
        --script "$scratch/trip.script"
    else
      : >"$scratch/$g.trip"
    fi
  done

  echo "== $driver renderer"
  header=$(printf '%-38s' figure)
  for g in "${games[@]}"; do header+=$(printf ' %13s' "$g"); done
  header+=$(printf ' %13s' baseline)
  for g in "${games[@]}"; do header+=$(printf ' %9s' "ratio"); done
  echo "$header"
  each() { local f=$1 suffix=$2; shift 2; for g in "${games[@]}"; do "$f" "$scratch/$g.$suffix" "$@"; done; }
  bare_cpu=$(for r in $(seq "$rounds"); do tail_mean "$scratch/bare.$r" cpu-ms 5; done | median)
  rounds_row "first frame (ms) *" first_frame menu span
  rounds_row "idle menu CPU (ms per second) *" tail_mean menu span cpu-ms 5
  rounds_row "idle menu frames per second *" tail_mean menu one frames 5
  row "open settings panel frames/second" "" $(each tail_mean popup frames 3)
  row "open settings panel CPU (ms/s)" "$bare_cpu" $(each tail_mean popup cpu-ms 3)
  rounds_row "peak memory, menu (kB) *" peak_rss menu one
  if [[ ${TT_BENCH_TRIP:-1} != 0 ]]; then
    row "peak memory, whole trip (kB)" \
      "$(for r in $(seq "$rounds"); do peak_rss "$scratch/bare.$r"; done | median)" $(each peak_rss trip)
  fi
done
