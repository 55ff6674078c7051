#!/usr/bin/env bash
# Renders the tab bar's icons from their SVGs into PNGs at 1x, 2x and 3x (NAME.png, NAME@2x.png, NAME@3x.png;
# Qt Quick picks the @Nx file by the screen's pixel ratio), so the tabbed main screen needs no SVG renderer.
# Run it again after changing one of the SVGs: scripts/render-tab-icons.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
assets="$root/src/look/assets"
size=28 # the icons' drawn size in MainView.qml, in logical pixels
tool="$(mktemp -d)"
trap 'rm -rf "$tool"' EXIT

# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -o "$tool/svgtopng" "$root/scripts/svgtopng/svgtopng.cpp" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui)

for name in main library settings; do
  "$tool/svgtopng" "$assets/$name.svg" "$assets/$name.png" "$size"
  for ratio in 2 3; do
    "$tool/svgtopng" "$assets/$name.svg" "$assets/$name@${ratio}x.png" $((size * ratio))
  done
done
ls -l "$assets"/{main,library,settings}*.png
