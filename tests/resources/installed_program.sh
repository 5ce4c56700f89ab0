#!/usr/bin/env bash
# Starts the installed program (from the tree that the install_tree test
# made): its command line answers without a display; on a private X display
# its version box comes first, then the window (from the installed module);
# the help menu finds the installed help; Alt+X ends it cleanly.
# Usage: installed_program.sh ROOT, with the identity in the environment:
# VELKAR_TITLE (the window's caption), VELKAR_PRODUCT_NAME, and VELKAR_HELP
# (the installed help collection, below ROOT).
set -uo pipefail
root=$1
program=$root/usr/bin/velkar
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    pkill -f "collectionFile $root/" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -x $program ]] || fail "not installed: $program"
command -v xdotool >/dev/null && command -v Xvfb >/dev/null || fail "xdotool and Xvfb are needed"

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --calculate 500 15 40 2.375 35) ||
    fail "--calculate failed"
[[ $answer == "6,675" ]] || fail "--calculate gave '$answer', not 6,675"
echo "command line: ok"

display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display XDG_RUNTIME_DIR=$work HOME=$work
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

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
viewer=$(wait_for "${VELKAR_PRODUCT_NAME:?}") || true
for _ in $(seq 100); do
    pgrep -f "collectionFile $root/${VELKAR_HELP:?}" >/dev/null && break
    sleep 0.2
done
pgrep -f "collectionFile $root/${VELKAR_HELP:?}" >/dev/null || {
    cat "$work/out.log" >&2
    fail "the help viewer did not open the installed help"
}
echo "installed help opened: ok"

xdotool windowactivate --sync "$main" key alt+x
for _ in $(seq 100); do kill -0 "$velkar" 2>/dev/null || break; sleep 0.1; done
kill -0 "$velkar" 2>/dev/null && fail "Alt+X did not end the program"
wait "$velkar"
code=$?
[[ $code == 0 ]] || fail "exit code $code"
echo "Alt+X ended it: ok"
