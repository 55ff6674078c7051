#!/usr/bin/env bash
# The whole road of a video, offline: stand-in download services on loopback serving a sample video made by
# ffmpeg, `quillet save` of one link per platform, then the app pointed at the same services.
# Usage: scripts/demo.sh BUILD_DIR   (DEMO_HEADLESS=1: stop after the headless saves)
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

ffmpeg -loglevel error -f lavfi -i testsrc=duration=5:size=640x360:rate=25 -f lavfi -i sine=frequency=440:duration=5 \
  -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$work/sample.mp4" 2>/dev/null \
  || ffmpeg -loglevel error -f lavfi -i testsrc=duration=5:size=640x360:rate=25 -c:v mpeg4 "$work/sample.mp4"

python3 "$here/scripts/standin-services.py" --file "$work/sample.mp4" > "$work/port" 2> "$work/services.log" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
base="http://127.0.0.1:$(awk '{print $2}' "$work/port")"

export QUILLET_TIKTOK_SERVICE_URL="$base" QUILLET_YOUTUBE_SERVICE_URL="$base" QUILLET_INSTAGRAM_SERVICE_URL="$base"
export QUILLET_MARKETPLACE_API_KEY="${QUILLET_MARKETPLACE_API_KEY:-demo}"
export QUILLET_DATA_DIR="${QUILLET_DATA_DIR:-$work/data}"
mkdir -p "$QUILLET_DATA_DIR" "$work/saved"
[ -f "$QUILLET_DATA_DIR/defaults.ini" ] || printf '[General]\nshowContentView=true\n' > "$QUILLET_DATA_DIR/defaults.ini"

links=("https://www.youtube.com/watch?v=demo" "https://www.tiktok.com/@demo/video/1" "https://www.instagram.com/reel/demo/")
echo "Stand-in services at $base, sample video $(stat -c %s "$work/sample.mp4") bytes"
echo "quillet save ${links[*]}"
"$build/src/quillet" save "${links[@]}" --to "$work/saved"
for file in "$work/saved"/*.mp4; do cmp -s "$file" "$work/sample.mp4" && echo "  $(basename "$file"): same bytes as the sample"; done
echo "quillet library:"
"$build/src/quillet" library

[ "${DEMO_HEADLESS:-0}" = 1 ] && exit 0
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: set DISPLAY (or run under xvfb-run) to try the app itself." && exit 0
fi
echo "Starting the app. Paste one of these links on the home tab and press Submit:"
printf '  %s\n' "${links[@]}"
"$build/src/quillet"
