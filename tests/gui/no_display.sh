#!/usr/bin/env bash
# Starts the program with no display (unset) or one that is not there
# (unreachable) and expects exit code 2 with the advice, and no core dump.
set -uo pipefail
program=$1
case $2 in
    unset) output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1) ;;
    unreachable) output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$program" 2>&1) ;;
esac
code=$?
echo "$output"
[[ $code == 2 ]] || { echo "exit code $code, expected 2" >&2; exit 1; }
grep -q "graphical display is needed" <<< "$output" || exit 1
grep -q "画面" <<< "$output" || exit 1
grep -q "xvfb-run" <<< "$output" || exit 1
