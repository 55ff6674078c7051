#!/usr/bin/env bash
# Runs every fuzz target for a while; any crash or sanitizer report fails the run.
set -euo pipefail
build="$1"; seconds="${2:-30}"
status=0
for target in "$build"/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"; mkdir -p "$corpus"
  seeds="$(dirname "$0")/../fuzz/seeds/$name"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  if "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" >"$build/$name.log" 2>&1; then
    echo "$name: ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$' || echo '?') runs in ${seconds}s)"
  else
    echo "$name: FAILED, see $build/$name.log"; status=1
  fi
done
exit $status
