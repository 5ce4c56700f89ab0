#!/usr/bin/env bash
# Command-line benchmark: whole runs of `velkar --calculate 500 15 40 2.375 35`
# against a C++ program that prints one line, interleaved; the median of each
# and their ratio (target: at most 1.05). No display is used.
# Usage: bench/command_line.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-200}
exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$build/bench/process_runs" "$runs" "$build/bench/print_line" -- \
    "$build/bin/velkar" --calculate 500 15 40 2.375 35
