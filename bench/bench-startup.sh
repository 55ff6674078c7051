#!/usr/bin/env bash
# Process start to the first frame of the splash, beside the smallest Qt Quick window, in the same run.
set -euo pipefail
build="$1"; runs="${RUNS:-15}"
export QT_QPA_PLATFORM=offscreen QUILLET_BENCH_FIRST_FRAME=1 QUILLET_DATA_DIR="$(mktemp -d)"
trap 'rm -rf "$QUILLET_DATA_DIR"' EXIT

# Milliseconds (to the microsecond) from exec to the first frame the program reports.
first_frame_ms() {
  local start end
  start=$(date +%s%N)
  end=$("$@" 2>/dev/null | awk '/first-frame-ns/ {print $2}')
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) / 1e6 }'
}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

app=(); ref=()
for _ in $(seq "$runs"); do # interleaved, so both see the same machine state
  ref+=("$(first_frame_ms "$build/bench/startup/minimalquick")")
  app+=("$(first_frame_ms "$build/src/quillet")")
done
ref_ms=$(printf '%s\n' "${ref[@]}" | median)
app_ms=$(printf '%s\n' "${app[@]}" | median)
awk -v a="$app_ms" -v r="$ref_ms" 'BEGIN {
  printf "start-up to first frame (median of %d): quillet %.1f ms, minimal Qt Quick window %.1f ms, ratio %.2fx (goal <= 1.30x)\n", '"$runs"', a, r, a / r }'
