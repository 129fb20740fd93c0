#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted, then
# builds and runs every test twice: in the ordinary build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
bash "$root/tools/check-format.sh"
jobs="${TT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

bash "$root/tools/build.sh" build
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

bash "$root/tools/build.sh" build-asan -DTT_SANITIZE=ON -DTT_BENCH=OFF
(cd "$root/build-asan" && ctest --output-on-failure -j "$jobs")
