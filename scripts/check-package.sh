#!/usr/bin/env bash
# Installs a Quillet package the way a user would, with apt on a clean Debian 12, and runs it there: a fresh
# minimal root made by debootstrap (kept as a pristine copy and cloned for every check), the package installed with
# `apt-get install ./quillet_….deb` without recommends, then `quillet --screenshot` and `quillet library`.
# Usage: scripts/check-package.sh PACKAGE.deb [SCREENSHOT.png]
set -euo pipefail
deb=$(realpath "$1")
shot=${2:-$(dirname "$deb")/installed-$(dpkg-deb --field "$deb" Architecture).png}
cache=${QUILLET_CHECK_DIR:-/var/tmp/quillet-check}
arch=$(dpkg-deb --field "$deb" Architecture)
[ "$arch" = "$(dpkg --print-architecture)" ] || { echo "$deb is for $arch; this check runs packages of this machine" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "The clean-root check needs root (chroot, mount)." >&2; exit 1; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null

# The Debian mirror this machine already uses.
mirror() {
    sed -n 's/^URIs: *\(\S*debian\)\/\?$/\1/p; s/^deb \(\[[^]]*\] \)\?\(\S*debian\)\/\? bookworm .*/\2/p' \
        /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 \
        || true # a machine without one of these files (or with no mirror named) takes Debian's own
}

base=$cache/base
if [ ! -x "$base/usr/bin/apt-get" ]; then
    url=$(mirror)
    url=${url:-http://deb.debian.org/debian}
    echo "Making a clean Debian 12 root from $url"
    rm -rf "$base"
    mkdir -p "$cache"
    debootstrap --variant=minbase bookworm "$base" "$url" >"$cache/debootstrap.log"
fi

root=$(mktemp -d "$cache/root.XXXXXX")
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    umount "$root/dev" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
cp -a "$base/." "$root/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cp "$deb" "$root/tmp/"

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "Installing $(basename "$deb") into the clean root"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "./tmp/$(basename "$deb")" \
    >"$cache/apt-install.log"
echo "$(in_root dpkg-query -W -f='${db:Status-Abbrev}' quillet)quillet, $(in_root dpkg -l | grep -c '^ii') packages in the root"

in_root mkdir -p /tmp/data
echo "Running quillet --screenshot"
in_root env QT_QPA_PLATFORM=offscreen QUILLET_DATA_DIR=/tmp/data quillet --screenshot /tmp/shot.png --screenshot-after 4500
[ -s "$root/tmp/shot.png" ] || { echo "the installed app wrote no screenshot" >&2; exit 1; }
cp "$root/tmp/shot.png" "$shot"
echo "Running quillet library"
in_root env QUILLET_DATA_DIR=/tmp/data quillet library
[ -s "$root/tmp/data/Model.sqlite" ] || { echo "the installed 'quillet library' opened no store" >&2; exit 1; }
echo "The package installs and runs on a clean Debian 12; its window: $shot"
