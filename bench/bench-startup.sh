#!/usr/bin/env bash
# Start-up beside the smallest Qt Quick window, in the same run: to the first frame, and the whole process.
set -euo pipefail
python3 "$(dirname "$0")/startup_bench.py" "$1"
