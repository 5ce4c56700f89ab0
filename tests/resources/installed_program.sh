#!/usr/bin/env bash
# Starts the installed program (from the tree that the install_tree test
# made): its command line answers without a display; on the X display of
# tests/support/x_session.sh its version box comes first, then the window
# (from the installed module); the help menu finds the installed help; Alt+X
# ends it cleanly.
# Usage: x_session.sh installed_program.sh ROOT, with the identity in the
# environment:
# VELKAR_TITLE (the window's caption), VELKAR_HELP (the installed help
# collection, below ROOT) and VELKAR_PROGRAM_NAME (the program's file name).
set -uo pipefail
root=$1
program=$root/usr/bin/${VELKAR_PROGRAM_NAME:?}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    # The help viewer outlives the program on purpose; this one is ours.
    pkill -f "collectionFile $root/" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -x $program ]] || fail "not installed: $program"
command -v xdotool >/dev/null || fail "xdotool is needed"

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --calculate 500 15 40 2.375 35) ||
    fail "--calculate failed"
[[ $answer == "6,675" ]] || fail "--calculate gave '$answer', not 6,675"
echo "command line: ok"

"$program" >"$work/out.log" 2>&1 &
velkar=$!
pids+=($velkar)

source "$(dirname "$0")/../support/x_windows.sh"

box=$(wait_for '^バージョン情報$') || true
[[ -n $box ]] || fail "no version box"
[[ -z $(xdotool search --onlyvisible --name "^${VELKAR_TITLE:?}\$" 2>/dev/null) ]] || fail "the window came before the box was closed"
xdotool windowactivate --sync "$box" key Return

main=$(wait_for "^${VELKAR_TITLE:?}\$") || true
[[ -n $main ]] || fail "no main window after the version box"
echo "version box, then the window: ok"

# The help menu's contents, from the installed help beside share/.
xdotool windowactivate --sync "$main" key alt+h
sleep 0.5
xdotool key c
# The viewer's window comes up in front of the calculator.
viewer=$(wait_for --class '^assistant$') || fail "no help window"
for _ in $(seq 100); do
    pgrep -f "collectionFile $root/${VELKAR_HELP:?}" >/dev/null && break
    sleep 0.2
done
pgrep -f "collectionFile $root/${VELKAR_HELP:?}" >/dev/null || {
    cat "$work/out.log" >&2
    fail "the help viewer did not open the installed help"
}
echo "installed help opened: ok"

activate "$main" || fail "the window did not take the keyboard back from the help"
xdotool key alt+x
for _ in $(seq 100); do kill -0 "$velkar" 2>/dev/null || break; sleep 0.1; done
kill -0 "$velkar" 2>/dev/null && fail "Alt+X did not end the program"
wait "$velkar"
code=$?
[[ $code == 0 ]] || fail "exit code $code"
echo "Alt+X ended it: ok"
