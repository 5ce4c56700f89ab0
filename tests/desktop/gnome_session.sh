#!/usr/bin/env bash
# Runs gnome_desktop.py under GNOME's compositor, mutter, as a GNOME session
# on Wayland has it: headless, with one virtual monitor, in a D-Bus session
# of its own whose accessibility bus is on, with XWayland (xwayland) or
# without any X server (wayland-only). Everything the compositor and the
# programs write (runtime folder, HOME) lives in a temporary folder outside
# the checkout. Fails when a tool is missing.
# Usage: gnome_session.sh xwayland|wayland-only INSTALL_ROOT QT_PLUGINS
#        gnome_session.sh frame-race PROGRAM STALL_MODULE
# frame-race: PROGRAM alone on Wayland, with STALL_MODULE preloaded to hold
# Qt's frame thread inside each frame callback; it passes when PROGRAM exits 0.
set -uo pipefail

mode=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

for tool in mutter Xwayland dbus-run-session timeout; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/packages-test.txt)" >&2; exit 1; }
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "FAIL: at-spi2-core is not installed" >&2; exit 1; }
/usr/bin/python3 -c 'import gi, pyatspi, Xlib' 2>/dev/null ||
    { echo "FAIL: python3-gi, python3-pyatspi or python3-xlib is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
mkdir "$work/home"

# A user's GNOME session on Wayland, before the compositor adds its displays.
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON
unset DBUS_SESSION_BUS_ADDRESS LC_ALL LANGUAGE
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache TMPDIR=$work
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
export LANG=C.UTF-8

# The sanitizer build: Qt's XWayland and Wayland plugins keep some memory to
# the end that an X session's plugin does not. Allocations are traced with
# the full unwinder: the frame-pointer one stops in the first library built
# without frame pointers (Mesa's driver), short of the frame that a
# suppression names.
if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]*) ]]; then
    build=${BASH_REMATCH[2]}
    cat "$build" "$here/lsan_platforms.supp" >"$work/lsan.supp" || exit 1
    export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$build/suppressions=$work/lsan.supp}
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
fi

options=(--wayland --headless --virtual-monitor 1024x768)
[[ $mode != xwayland ]] && options+=(--no-x11)

# mutter runs the driver with the session's displays in its environment and
# ends when the driver ends; the driver leaves its verdict in a file.
if [[ $mode == frame-race ]]; then
    # The sanitizer's runtime comes first among the program's own libraries,
    # not before a preloaded one.
    [[ -n ${ASAN_OPTIONS+set} ]] && export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
    driver=(/usr/bin/env STALL_US=20000 LD_PRELOAD="$2" /bin/sh -c '"$0" && echo passed >"$1"' "$1" "$work/verdict")
else
    driver=(/usr/bin/python3 "$here/gnome_desktop.py" "$mode" "$work/verdict" "$@")
fi
timeout -k 10 280 dbus-run-session -- mutter "${options[@]}" -- "${driver[@]}" 2>"$work/mutter.log"
code=$?
if [[ $(cat "$work/verdict" 2>/dev/null) != passed ]]; then
    echo "--- mutter (exit $code) ---" >&2
    tail -n 40 "$work/mutter.log" >&2
    echo "FAIL: the $mode session did not pass" >&2
    exit 1
fi
echo "$mode session passed"
