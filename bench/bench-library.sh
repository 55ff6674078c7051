#!/usr/bin/env bash
# Opening the library to its first frame with 100 and with 10,000 stored links, in the same run.
set -euo pipefail
build="$1"; runs="${RUNS:-9}"
export QT_QPA_PLATFORM=offscreen
small=$(mktemp -d); large=$(mktemp -d)
trap 'rm -rf "$small" "$large"' EXIT
QUILLET_DATA_DIR="$small" "$build/bench/library/librarybench" --fill 100 2>/dev/null
QUILLET_DATA_DIR="$large" "$build/bench/library/librarybench" --fill 10000 2>/dev/null

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
s=(); l=()
for _ in $(seq "$runs"); do
  s+=("$(QUILLET_DATA_DIR="$small" "$build/bench/library/librarybench" 2>/dev/null)")
  l+=("$(QUILLET_DATA_DIR="$large" "$build/bench/library/librarybench" 2>/dev/null)")
done
small_ms=$(printf '%s\n' "${s[@]}" | median)
large_ms=$(printf '%s\n' "${l[@]}" | median)
awk -v s="$small_ms" -v l="$large_ms" 'BEGIN {
  printf "library to first frame (median of %d): 10,000 links %.1f ms, 100 links %.1f ms, ratio %.2fx (goal <= 1.15x)\n", '"$runs"', l, s, l / s }'
