#!/usr/bin/env bash
# The link store beside raw SQLite with the same settings, in the same run: saveLink per save, fetchLinks of
# 100,000 records. The files live next to the build (on its disk, not in a memory file system).
set -euo pipefail
build="$1"
dir="$(mktemp -d "$build/bench-store.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
"$build/bench/store/bench_store" "$dir" "${ROUNDS:-9}" "${SAVES_PER_ROUND:-50}" "${RECORDS:-100000}"
