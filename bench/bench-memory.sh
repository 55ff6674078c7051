#!/usr/bin/env bash
# Resident memory at rest of every root screen and of the library with 10,000 links, beside the smallest Qt
# Quick window at rest, in the same run.
set -euo pipefail
python3 "$(dirname "$0")/memory_bench.py" "$1"
