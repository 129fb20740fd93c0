#!/usr/bin/env bash
# Builds a Release tree and the Debian package from it:
# tools/package.sh [DIR] (default build-release). The .deb lands in DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build-release}"
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DTT_BENCH=OFF
(cd "$root/$dir" && cpack -G DEB)
