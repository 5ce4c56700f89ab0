#!/usr/bin/env bash
# Runs a test program on a private X display with a window manager (windows
# become active only through one), for what the offscreen platform lacks:
# the X selection that a middle click pastes. Exit 77 (skipped) when the X
# tools are missing.
# usage: on_xvfb.sh PROGRAM [ARGUMENTS...]
set -uo pipefail

for tool in Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
started=() # ended by id at the end
cleanup() {
    for ((i = ${#started[@]} - 1; i >= 0; --i)); do
        kill "${started[$i]}" 2>/dev/null
        wait "${started[$i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A display number that is free: Xvfb picks it and writes it to fd 5.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
# wait_until <tenths of a second> <command...>
wait_until() {
    local tries=$1
    shift
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.1
    done
}
wait_until 150 test -s "$work/display" || {
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
}
export DISPLAY=":$(head -n 1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
started+=($!)
wait_until 150 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || {
    echo "openbox did not start: $(cat "$work/openbox.log")" >&2
    exit 1
}
mkdir -m 700 "$work/run"

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/run "$@"
