#!/usr/bin/env bash
# `quillet save` of a 1 GiB file from a loopback server beside `curl -o` from the same server, in the same run,
# and the peak memory of `quillet save`.
set -euo pipefail
build="$1"; runs="${RUNS:-3}"; size="${SIZE:-1G}"
here="$(cd "$(dirname "$0")/.." && pwd)"
# In memory when there is room, so the disk's write-back does not decide the figures.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

truncate -s "$size" "$work/video.mp4" # sparse: the server reads it quickly, the clients write it for real
# It starts as an MP4 file does, since only a video is saved: a file type box, then a media box to the end.
printf '\x00\x00\x00\x18ftypisom\x00\x00\x02\x00isommp41\x00\x00\x00\x00mdat' |
  dd of="$work/video.mp4" conv=notrunc status=none
python3 "$here/scripts/standin-services.py" --quiet --file "$work/video.mp4" > "$work/port" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(awk '{print $2}' "$work/port")
base="http://127.0.0.1:$port"
mkdir -p "$work/out" "$work/data" "$work/tmp"
export QUILLET_DATA_DIR="$work/data" TMPDIR="$work/tmp" QUILLET_TIKTOK_SERVICE_URL="$base"

seconds() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

app=(); ref=()
for _ in $(seq "$runs"); do # interleaved, so both see the same machine state
  ref+=("$(seconds curl -s -o "$work/out/curl.mp4" "$base/files/video.mp4")"); rm -f "$work/out/curl.mp4"; sync
  app+=("$(seconds "$build/src/quillet" save "https://www.tiktok.com/@bench/video/1" --to "$work/out")"); rm -f "$work/out"/*; sync
done
peak_kb=$(/usr/bin/time -f '%M' "$build/src/quillet" save "https://www.tiktok.com/@bench/video/1" --to "$work/out" 2>&1 >/dev/null | tail -1)
bytes=$(stat -c %s "$work/video.mp4")
ref_ms=$(printf '%s\n' "${ref[@]}" | median)
app_ms=$(printf '%s\n' "${app[@]}" | median)
awk -v a="$app_ms" -v r="$ref_ms" -v b="$bytes" -v m="$peak_kb" -v n="$runs" 'BEGIN {
  qa = b / 1048576 / (a / 1000); qr = b / 1048576 / (r / 1000)
  printf "download of %.0f MiB (median of %d): quillet save %.0f MiB/s, curl -o %.0f MiB/s, ratio %.2fx (goal >= 1.00x)\n", b / 1048576, n, qa, qr, qa / qr
  printf "peak memory of quillet save: %.1f MB (goal < 40 MB)\n", m / 1024 }'
