#!/usr/bin/env bash
# Runs COMMAND as on a user's desktop: on a private X display with openbox,
# in a D-Bus session of its own whose accessibility bus is up, with Qt talking
# to that bus as it does for a screen reader, HOME and the runtime folder
# private. Every test that needs a real display and window manager runs under
# it. With --no-window-manager the display has none, for a test that plays
# the window manager itself. Fails when a tool is missing; otherwise
# COMMAND's exit code.
# Usage: x_session.sh [--no-window-manager] COMMAND [ARGS...]
set -uo pipefail

window_manager=openbox
if [[ ${1:-} == --no-window-manager ]]; then
    window_manager=
    shift
fi

for tool in Xvfb xprop openbox dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/packages-test.txt)" >&2; exit 1; }
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "FAIL: at-spi2-core is not installed" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
        kill "${pids[$i]}" 2>/dev/null
        wait "${pids[$i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    cat "$work"/*.log >&2
    echo "FAIL: $*" >&2
    exit 1
}

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 150); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(head -n 1 "$work/display")
# A client that connects while the server is still busy setting up can be
# turned away, so the window manager starts only once a client gets in.
for _ in $(seq 150); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if [[ -n $window_manager ]]; then
    for attempt in 1 2 3; do
        openbox >"$work/openbox.log" 2>&1 &
        openbox=$!
        pids+=("$openbox")
        for _ in $(seq 150); do
            wm_running || ! kill -0 "$openbox" 2>/dev/null && break
            sleep 0.1
        done
        wm_running && break
    done
    wm_running || fail "openbox did not start"
fi

# Qt joins the accessibility bus only when it is already running.
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
        { echo "FAIL: no accessibility bus" >&2; exit 1; }
    exec "$@"' x_session "$@"
