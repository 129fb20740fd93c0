#!/usr/bin/env bash
# A manual check, not part of the tests: installs the Debian package into a
# fresh Debian 12 root with apt, as a parent would, then starts the game the
# way its menu entry does and plays a short script there, headless.
#   sudo tools/check-deb-debian12.sh build-release/tidytrip_0.1.0_amd64.deb
# Needs root, debootstrap and the network (apt's configured mirror). The
# pristine root is made once with debootstrap (slow) and kept in
# TT_DEBIAN12_BASE (default /tmp/tidytrip-debian12-base); every run copies it
# afresh, so earlier runs leave nothing behind. TT_CHECK_SHOT=FILE.png keeps
# the screenshot the installed game took.
set -euo pipefail
root_dir="$(cd "$(dirname "$0")/.." && pwd)"
deb="$(realpath "${1:?usage: check-deb-debian12.sh PATH/TO/tidytrip_VERSION_ARCH.deb}")"
base="${TT_DEBIAN12_BASE:-/tmp/tidytrip-debian12-base}"
mirror="${TT_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
[[ $(id -u) -eq 0 ]] || { echo "run as root (debootstrap and chroot need it)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "apt-get install debootstrap first" >&2; exit 1; }

if [[ ! -f $base/etc/debian_version ]]; then
  echo "Making a Debian 12 base in $base (slow, once)"
  debootstrap --variant=minbase bookworm "$base" "$mirror"
fi

chroot_dir="$(mktemp -d /tmp/tidytrip-debian12.XXXXXX)"
cleanup() {
  umount "$chroot_dir/dev" "$chroot_dir/proc" 2>/dev/null || true
  rm -rf --one-file-system "$chroot_dir"
}
trap cleanup EXIT
cp -a "$base/." "$chroot_dir/"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mount -t proc proc "$chroot_dir/proc"
mount --bind /dev "$chroot_dir/dev"
in_root() { chroot "$chroot_dir" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

cp "$deb" "$chroot_dir/tmp/"
cp "$root_dir/tests/dist/installed.script" "$chroot_dir/tmp/installed.script"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")"

# The command the menu entry runs, with the options of a headless check.
exec_line="$(sed -n 's/^Exec=//p' "$chroot_dir/usr/share/applications/com.tidytrip.game.desktop")"
echo "menu entry runs: $exec_line"
mkdir -p "$chroot_dir/tmp/play"
in_root sh -c "cd /tmp/play && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $exec_line \
  --headless --fixed-dt 0.0166667 --offline --data-dir /tmp/play/data \
  --script /tmp/installed.script >/tmp/play/log 2>&1" || {
  tail -20 "$chroot_dir/tmp/play/log"
  echo "FAIL: the installed game did not play its script" >&2
  exit 1
}
[[ -s $chroot_dir/tmp/play/selection.png ]] || { echo "FAIL: no screenshot" >&2; exit 1; }
if grep "ERROR" "$chroot_dir/tmp/play/log"; then
  echo "FAIL: the installed game logged errors (missing art or sounds?)" >&2
  exit 1
fi
cp "$chroot_dir/tmp/play/selection.png" "${TT_CHECK_SHOT:-/dev/null}"
status=0
in_root sh -c "cd /tmp/play && timeout 60 $exec_line --data-dir /tmp/play/data" 2>"$chroot_dir/tmp/play/err" ||
  status=$?
echo "without a display: exit $status, said: $(cat "$chroot_dir/tmp/play/err")"
((status != 0 && status != 124)) || { echo "FAIL: it should have refused to start" >&2; exit 1; }
echo "OK: $(basename "$deb") installs on Debian 12 and plays"
