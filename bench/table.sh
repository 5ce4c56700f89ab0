#!/usr/bin/env bash
# Table benchmark: whole runs of a 41 × 31 table (rates 1 to 5 by 0.1, periods
# 20 to 50 years; 1,271 cells) against whole runs of a single --calculate,
# interleaved; the median of each and their ratio (target: at most 1.25).
# No display is used.
# Usage: bench/table.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-31}
velkar=$build/bin/velkar
exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$build/bench/process_runs" "$runs" "$velkar" --calculate 500 15 40 2.375 35 -- \
    "$velkar" --table 500 15 40 1..5/0.1 20..50/1
