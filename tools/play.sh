#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh" build
exec "$root/build/tidytrip" "$@"
