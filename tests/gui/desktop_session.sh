#!/usr/bin/env bash
# The real program on a desktop with a window manager and a screen reader's
# accessibility bus (run it under x_session.sh): the version box's frame shows
# the program's icon; the window's frame offers minimise and close but no
# maximise; the result is heard with its value; typing at start replaces the
# first figure.
# Usage: x_session.sh desktop_session.sh VELKAR
set -uo pipefail
program=$1
here=$(dirname "$0")
for tool in xdotool xprop wmctrl; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/packages-test.txt)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }

velkar=
fail() {
    echo "FAIL: $*" >&2
    [[ -n $velkar ]] && kill "$velkar" 2>/dev/null
    exit 1
}

source "$(dirname "$0")/../support/x_windows.sh"

# Starts the program, keeps the version box's icon in FILE and closes the box
# with Enter; the window is then active.
start() {
    "$program" &
    velkar=$!
    box=$(wait_for '^バージョン情報$') || fail "no version box"
    xprop -id "$box" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$1"
    xdotool windowactivate --sync "$box" key Return
    main=$(wait_for "^${VELKAR_TITLE:?}\$") || fail "no window after the version box"
    xdotool windowactivate --sync "$main"
}

# stop key|frame: Alt+X, or the frame's close button, ends the program with
# exit code 0. While a screen reader listens, Qt holds each key until the
# reader has been asked about it; the program lets no held key go unfreed
# (the sanitizer build would report it), however soon after a key it ends.
stop() {
    case $1 in
    key) xdotool key alt+x ;;
    frame) wmctrl -i -c "$main" ;;
    esac
    for _ in $(seq 100); do kill -0 "$velkar" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$velkar" 2>/dev/null && fail "$1 did not end the program"
    wait "$velkar" || fail "exit code $?"
    velkar=
}

work=$(mktemp -d)
listener=
trap '[[ -n $listener ]] && kill "$listener"; rm -rf "$work"' EXIT

# A screen reader listens before the program starts: Qt reads the listeners
# when it joins the bus.
/usr/bin/python3 "$here/atspi_result.py" listen "$work/heard" &
listener=$!
for _ in $(seq 100); do grep -q '^listening$' "$work/heard" 2>/dev/null && break; sleep 0.1; done
grep -q '^listening$' "$work/heard" || fail "no listener on the accessibility bus"

# The result announces `name` (and then reads it) after the keys that follow.
heard_after() {
    local name=$1 before
    shift
    before=$(wc -l <"$work/heard")
    "$@"
    for _ in $(seq 150); do
        tail -n +$((before + 1)) "$work/heard" | grep -qxF "$name" && break
        sleep 0.1
    done
    tail -n +$((before + 1)) "$work/heard" | grep -qxF "$name" ||
        fail "not heard: $name; heard: $(tail -n +$((before + 1)) "$work/heard" | tr '\n' '|')"
    [[ $(/usr/bin/python3 "$here/atspi_result.py" name) == "$name" ]] || fail "the result's name is not $name"
}

start "$work/box_icon"

# The box carries the window's icon, not the toolkit's generic one.
main_icon=$(xprop -id "$main" -notype -f _NET_WM_ICON 32c _NET_WM_ICON)
[[ $main_icon == "_NET_WM_ICON = "* ]] || fail "the window has no icon: $main_icon"
[[ $(cat "$work/box_icon") == "$main_icon" ]] || fail "the version box does not show the window's icon"
echo "version box icon: ok"

# What the window manager allows, and what the window asks of any window
# manager: a fixed size, no maximising.
actions=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
for action in MINIMIZE CLOSE; do
    [[ $actions == *_NET_WM_ACTION_$action* ]] || fail "no $action: $actions"
done
[[ $actions != *MAXIMIZE* ]] || fail "maximise offered: $actions"
hints=$(xprop -id "$main" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: //p' <<<"$hints")
max=$(sed -n 's/.*maximum size: //p' <<<"$hints")
[[ -n $min && $min == "$max" ]] || fail "not a fixed size: $hints"
# _MOTIF_WM_HINTS: flags, functions, decorations. Functions: minimise 0x08,
# maximise 0x10, close 0x20; decorations: minimise 0x20, maximise 0x40.
read -r _ functions decorations _ < <(xprop -id "$main" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
((functions & 0x10)) && fail "the window asks for a maximise function: $functions"
((decorations & 0x40)) && fail "the window asks for a maximise button: $decorations"
((functions & 0x08 && functions & 0x20 && decorations & 0x20)) || fail "minimise or close missing: $functions $decorations"
echo "frame without maximise: ok"

# The result on the accessibility bus, after Enter and after clear.
heard_after "購入可能物件価格 6,675 万円" xdotool key Return
heard_after "購入可能物件価格 0 万円" xdotool key alt+c
echo "result heard: ok"
stop key

# A fresh start: what is typed replaces the first figure.
start "$work/box_icon"
heard_after "購入可能物件価格 9,175 万円" sh -c "xdotool type 3000 && xdotool key Return"
echo "typing at start replaces the first figure: ok"
stop frame
