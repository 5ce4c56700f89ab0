#!/usr/bin/env bash
# Qt Assistant for real, on the private X display with a window manager that
# tests/support/x_session.sh gives it: a
# separate requester program (help_request) asks for the contents, the index
# and F1 through WinHelpA. Checks, through the window manager's view, that one
# viewer serves them all and comes forward each time, whether it was behind
# another window or minimised; that it outlives the requester; that a viewer
# closed with its frame's button or killed is started again; and that a hung
# one never holds the requester up. Screenshots go to the folder given, for a
# person to look at, with some typing into the index. Missing X tools fail
# the test.
#
# usage: x_session.sh viewer_session.sh <help_request> <folder holding Velkar.qhc> <screens folder>
set -uo pipefail

requester=$1
help_folder=$2
screens=$3

for tool in import xwininfo xprop xmessage xdotool wmctrl; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is not installed (tools/packages-test.txt)"
        exit 1
    fi
done

work=$(mktemp -d)
started=() # process ids of everything started here, ended by id at the end
viewers=()

cleanup() {
    for pid in "${viewers[@]}" "${started[@]}"; do
        kill -CONT "$pid" 2>/dev/null # a stopped viewer would not see the TERM
        kill "$pid" 2>/dev/null
    done
    sleep 0.5
    for pid in "${viewers[@]}" "${started[@]}"; do
        kill -9 "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -n ${DISPLAY:-} ]] && import -window root "$screens/failure.png" 2>/dev/null
    exit 1
}

# wait_until <seconds> <command...>: polls the command until it succeeds.
wait_until() {
    local limit=$(($(date +%s) + $1))
    shift
    until "$@"; do
        (($(date +%s) < limit)) || return 1
        sleep 0.2
    done
}

rm -rf "$screens"
mkdir -p "$screens" "$work/home" "$work/tmp" "$work/run"
chmod 700 "$work/run"

# The viewer keeps its settings under the user's data folder: a private one
# here. Japanese, as the program's users run it.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=ja_JP.UTF-8
# The requester talks to the window manager through X, as the calculator on
# an X desktop does, whatever platform the caller's environment names.
export QT_QPA_PLATFORM=xcb
# The X tools need a locale that the C library has, for the UTF-8 titles.
x() { LC_ALL=C.UTF-8 "$@"; }

# The viewers' windows that the window manager manages, minimised or not.
viewer_windows() {
    x wmctrl -lx | awk '$3 ~ /^assistant\./' | wc -l
}
has_viewer_windows() { [[ $(viewer_windows) == "$1" ]]; }

# viewer_window <pid>: that viewer's top-level window, as the window manager
# lists it.
viewer_window() {
    x wmctrl -lpx | awk -v pid="$1" '$3 == pid && $4 ~ /^assistant\./ { print $1 }'
}

# in_front <window>: what the user sees as in front: mapped, in the Normal
# state (not minimised), focused and on top of the stacking order.
in_front() {
    local active top
    x xwininfo -id "$1" | grep -q 'Map State: IsViewable' || return 1
    x xprop -id "$1" WM_STATE | grep -q 'window state: Normal' || return 1
    active=$(x xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*$') || return 1
    top=$(x xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*$') || return 1
    ((active == $1 && top == $1))
}

iconic() { x xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }

# What the frame's minimise button does: a WM_CHANGE_STATE request to the
# window manager.
minimise() {
    x xdotool windowminimize "$1"
    wait_until 10 iconic "$1" || fail "the viewer did not minimise"
    wait_until 10 viewer_is_not_active || fail "the minimised viewer kept the focus"
}

viewer_is_active() {
    local active
    active=$(x xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*') || return 1
    x xprop -id "$active" WM_CLASS 2>/dev/null | grep -q '"assistant"'
}
viewer_is_not_active() { ! viewer_is_active; }

# Another window takes the focus, as the calculator would when used again.
cover() {
    x xmessage -geometry 1000x700+10+40 "$1" &
    started+=($!)
    wait_until 10 viewer_is_not_active || fail "the covering window did not take the focus"
}

alive() { kill -0 "$1" 2>/dev/null && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
ended() { ! alive "$1"; }

start_requester() {
    coproc REQUESTER { exec "$requester" "$help_folder"; }
    requester_pid=$REQUESTER_PID
    started+=("$requester_pid")
}

# ask <request> [seconds]: sets $viewer to the process id of the viewer that
# serves it; fails when the answer takes longer than that (default 30).
ask() {
    echo "$1" >&"${REQUESTER[1]}"
    read -t "${2:-30}" -r viewer <&"${REQUESTER[0]}" || fail "no answer to $1 within ${2:-30} seconds"
    ((viewer > 0)) || fail "no viewer for $1"
    viewers+=("$viewer")
}

shot() {
    sleep 2 # let the page draw
    import -window root "$screens/$1.png" || fail "no screenshot $1"
    echo "screenshot: $screens/$1.png"
}


start_requester

cover "the calculator"
ask contents
first=$viewer
wait_until 30 has_viewer_windows 1 || fail "no help window after the contents request"
window=$(viewer_window "$first")
[[ -n $window ]] || fail "the window manager does not list the viewer's window"
wait_until 10 in_front "$window" || fail "the help window did not come in front"
shot 1-contents

# Behind the calculator, then minimised with the frame's button: every request
# brings the one viewer back in front.
step=2
for request in index contents f1; do
    for where in behind minimised; do
        if [[ $where == behind ]]; then
            cover "the calculator"
        else
            minimise "$window"
        fi
        ask "$request"
        [[ $viewer == "$first" ]] || fail "$request ($where) started a second viewer ($viewer besides $first)"
        wait_until 10 in_front "$window" || fail "the $where viewer did not come in front for $request"
        has_viewer_windows 1 || fail "$(viewer_windows) help windows after $request ($where)"
        shot "$step-$request-from-$where"
        step=$((step + 1))
    done
done

# Already in front, it stays so.
ask index
[[ $viewer == "$first" ]] || fail "the index request started a second viewer"
wait_until 10 in_front "$window" || fail "the viewer in front lost its place"

parent=$(awk '{print $4}' "/proc/$first/stat")
[[ $parent != "$requester_pid" ]] || fail "the viewer is a child of the requester"

# The user closes the viewer with its frame's close button; the next request
# starts a fresh one, for the index at once.
x wmctrl -i -c "$window"
wait_until 10 ended "$first" || fail "the viewer did not end when its window was closed"
wait_until 10 has_viewer_windows 0 || fail "the closed viewer left its window"
ask index
second=$viewer
[[ $second != "$first" ]] || fail "a closed viewer was asked instead of a new one"
wait_until 30 has_viewer_windows 1 || fail "no help window after the index request"
window=$(viewer_window "$second")
[[ -n $window ]] || fail "the window manager does not list the new viewer's window"
wait_until 10 in_front "$window" || fail "the new viewer did not come in front"
shot 9-index-new-viewer

# Typing goes straight into the search field: a prefix narrows the index.
# On the next request the old text comes back selected, and typing replaces it.
x xdotool type --delay 150 "Alt"
shot 9a-typed-prefix
minimise "$window"
ask index
[[ $viewer == "$second" ]] || fail "the second index request started another viewer"
wait_until 10 in_front "$window" || fail "the minimised viewer did not come in front for the index"
shot 9b-index-again
x xdotool type --delay 150 "F"
shot 9c-typed-over

# A killed viewer is replaced on the next request.
kill -9 "$second"
wait_until 10 ended "$second" || fail "the viewer did not die"
wait_until 10 has_viewer_windows 0 || fail "the killed viewer left its window"
ask contents
third=$viewer
[[ $third != "$second" ]] || fail "a killed viewer was asked instead of a new one"
wait_until 30 has_viewer_windows 1 || fail "no help window after the viewer was killed"
window=$(viewer_window "$third")
wait_until 10 in_front "$window" || fail "the viewer started after the killed one did not come in front"
shot 10-contents-after-kill

# A hung viewer never holds the requester up: each request answers at once.
minimise "$window"
kill -STOP "$third"
for request in f1 index contents; do
    ask "$request" 3
    [[ $viewer == "$third" ]] || fail "$request to the hung viewer started another one"
done
kill -CONT "$third"
wait_until 10 in_front "$window" || fail "the viewer did not come in front once it ran again"
has_viewer_windows 1 || fail "$(viewer_windows) help windows after the hung viewer ran again"

# The requester ends; the viewer stays, nothing closes it.
eval "exec ${REQUESTER[1]}>&-"
wait_until 10 ended "$requester_pid" || fail "the requester did not end"
sleep 2
alive "$third" || fail "the viewer ended with the requester"
has_viewer_windows 1 || fail "the help window went with the requester"
shot 11-after-requester-ended

echo "viewer session passed"
