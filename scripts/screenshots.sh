#!/usr/bin/env bash
# Renders every screen into docs/screenshots: root screens from the app itself, the others from the screen tests.
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$(cd "$(dirname "$0")/.." && pwd)/docs/screenshots"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

# shoot NAME AFTER_MS [defaults.ini line...]: the app with a fresh data folder holding those flags
shoot() {
  local name="$1" after="$2"; shift 2
  local data; data=$(mktemp -d)
  printf '[General]\n' > "$data/defaults.ini"
  for line in "$@"; do printf '%s\n' "$line" >> "$data/defaults.ini"; done
  QUILLET_DATA_DIR="$data" "$build/src/quillet" --screenshot "$out/$name.png" --screenshot-after "$after" 2>/dev/null
  rm -rf "$data"
}

config=$(mktemp -d)
printf '{"records": {"default": {"metadata": {"con": true}}}}' > "$config/con.json"
shoot splash 1000
shoot onboarding 4000
shoot home 4000 showContentView=true
LANGUAGE=de shoot home-de 4000 showContentView=true
QUILLET_REMOTE_CONFIG_URL="file://$config/con.json" shoot menu 4000
rm -rf "$config"

(cd "$build" && QUILLET_SCREENSHOT_DIR="$out" ctest -R _tst_ -j 2 >/dev/null) || true
ls "$out"
