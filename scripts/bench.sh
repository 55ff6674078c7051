#!/usr/bin/env bash
# Runs every benchmark script in bench/ (bench-*.sh, in name order) against the given build folder.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/.." && pwd)"
for script in "$here"/bench/bench-*.sh; do
  [ -f "$script" ] || continue
  echo "== $(basename "$script" .sh)"
  bash "$script" "$build"
done
