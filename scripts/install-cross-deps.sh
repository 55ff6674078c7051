#!/usr/bin/env bash
# Adds the arm64 architecture and installs what cross-building Quillet for arm64 needs beside the amd64 packages:
# the cross compiler, the :arm64 Qt, SQLite and curl development packages, the :arm64 QML modules (qmlcachegen reads
# them to compile the screens to native code) and qemu to run the result. The amd64 Qt tools stay, and the build
# machine's own Qt Gui and SVG build the small program that renders the tab icons during the build.
set -euo pipefail
arch=arm64
host=$(dpkg --print-architecture)

packages=(
  crossbuild-essential-arm64 qemu-user-static file dpkg-dev
  "qt6-base-dev:$arch" "qt6-declarative-dev:$arch" "qt6-svg-dev:$arch" "qt6-tools-dev:$arch" "libgl-dev:$arch"
  "libsqlite3-dev:$arch" "libcurl4-openssl-dev:$arch" "libqt6svg6:$arch" "qt6-qpa-plugins:$arch"
  "qml6-module-qtqml:$arch" "qml6-module-qtqml-workerscript:$arch" "qml6-module-qtquick:$arch"
  "qml6-module-qtquick-controls:$arch" "qml6-module-qtquick-templates:$arch" "qml6-module-qtquick-layouts:$arch"
  "qml6-module-qtquick-window:$arch" "qml6-module-qtquick-dialogs:$arch" "qml6-module-qt-labs-folderlistmodel:$arch"
  "qml6-module-qttest:$arch" "qt6-base-dev:$host" "qt6-svg-dev:$host"
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
added=0
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  $sudo dpkg --add-architecture "$arch"
  added=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing for the $arch cross build: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
[ "$added" -eq 0 ] || $sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
