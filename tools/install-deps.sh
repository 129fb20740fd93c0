#!/usr/bin/env bash
# Installs the Debian 12 packages Tidy Trip needs to build, play and test.
# Only missing packages are installed, so running it again is cheap.
# --bench adds what bench/side_by_side.sh needs (a virtual X display).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev
  libbox2d-dev libsqlite3-dev sqlite3 libtomlplusplus-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin fonts-sil-andika
  clang-format
  desktop-file-utils appstream
)
for arg in "$@"; do
  case $arg in
    --bench) packages+=(xvfb) ;;
    *) echo "install-deps.sh: unknown option $arg (only --bench)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
