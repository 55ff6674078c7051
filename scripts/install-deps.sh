#!/usr/bin/env bash
# Installs the Debian packages Quillet needs to build, test and run, and any packages named on the command line
# (`scripts/install-deps.sh lintian`). Quiet and quick when all are present. When another package manager holds
# apt's lock (a new machine's unattended upgrades, say), it says so and waits for it, up to five minutes.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qttest qt6-qpa-plugins qt6-wayland libqt6svg6 libgl-dev qt6-l10n-tools qt6-tools-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev ca-certificates
  fonts-inter fonts-noto-color-emoji fonts-material-design-icons-iconfont fontconfig
  xvfb xauth curl ffmpeg python3 time clang libclang-rt-14-dev
  desktop-file-utils appstream file dpkg-dev dbus-daemon groff-base
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root: run make as root or install sudo." >&2; exit 1; }
  sudo="sudo"
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
lock_wait=300
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# apt-get, quiet, waiting for a lock another package manager holds. `install` waits through apt's own
# DPkg::Lock::Timeout and prints "Waiting for cache lock: ..." meanwhile, which is passed on once; apt 2.6 does
# not wait for the package lists' lock, so `update` is tried again until the same deadline.
apt_get() {
  local deadline=$((SECONDS + lock_wait)) said=0
  while :; do
    if $sudo apt-get -q -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>&1 | tee "$log" |
      awk '/^Waiting for cache lock: / && !said++ {
        sub(/^Waiting for cache lock: /, ""); sub(/\.\.\.$/, "")
        print "apt is busy: " $0 "; waiting for it (up to 5 minutes)"; fflush() }' >&2
    then
      return 0
    fi
    if [ $SECONDS -lt $deadline ] && grep -q '^E: Could not get lock' "$log"; then
      [ $said -eq 1 ] || echo "apt is busy: $(sed -n 's/^E: //p' "$log" | head -n1); waiting for it (up to 5 minutes)" >&2
      said=1
      sleep 5
      continue
    fi
    grep -E '^(E|W): ' "$log" >&2 || cat "$log" >&2
    return 1
  done
}

apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
