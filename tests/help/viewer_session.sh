#!/usr/bin/env bash
# Qt Assistant for real, on a private X display with a window manager: a
# separate requester program (help_request) asks for the contents, the index
# and F1 through WinHelpA. Checks that one viewer serves them all and comes
# forward each time, that it outlives the requester, and that a closed viewer
# is started again. Screenshots go to the folder given, for a person to look
# at; with xdotool, also some typing into the index. Exit 77 (skipped) when
# the X tools are missing.
#
# usage: viewer_session.sh <help_request> <folder holding Velkar.qhc> <screens folder>
set -uo pipefail

requester=$1
help_folder=$2
screens=$3

for tool in Xvfb openbox import xwininfo xprop xmessage; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
started=() # process ids of everything started here, ended by id at the end
viewers=()

cleanup() {
    for pid in "${viewers[@]}" "${started[@]}"; do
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

# A display number that is free: Xvfb picks it and writes it to fd 5.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
wait_until 15 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
started+=($!)
wait_until 15 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

# The viewer keeps its settings under the user's data folder: a private one
# here. Japanese, as the program's users run it.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=ja_JP.UTF-8
# The X tools need a locale that the C library has, for the UTF-8 titles.
x() { LC_ALL=C.UTF-8 "$@"; }

viewer_windows() {
    x xwininfo -root -tree | grep -c '"ザルトーネ ヘルプ": ("assistant"'
}
has_viewer_windows() { [[ $(viewer_windows) == "$1" ]]; }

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

# ask <request>: sets $viewer to the process id of the viewer that serves it.
ask() {
    echo "$1" >&"${REQUESTER[1]}"
    read -t 30 -r viewer <&"${REQUESTER[0]}" || fail "no answer to $1"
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
wait_until 10 viewer_is_active || fail "the help window did not take the focus"
shot 1-contents

cover "the calculator"
ask index
[[ $viewer == "$first" ]] || fail "the index request started a second viewer ($viewer besides $first)"
wait_until 10 viewer_is_active || fail "the open viewer did not come forward for the index"
has_viewer_windows 1 || fail "$(viewer_windows) help windows after the index request"
shot 2-index-reused

cover "the calculator"
ask f1
[[ $viewer == "$first" ]] || fail "F1 started a second viewer"
wait_until 10 viewer_is_active || fail "the open viewer did not come forward for F1"
shot 3-f1-reused

parent=$(awk '{print $4}' "/proc/$first/stat")
[[ $parent != "$requester_pid" ]] || fail "the viewer is a child of the requester"

# The requester ends; the viewer stays, nothing closes it.
eval "exec ${REQUESTER[1]}>&-"
wait_until 10 ended "$requester_pid" || fail "the requester did not end"
sleep 2
alive "$first" || fail "the viewer ended with the requester"
has_viewer_windows 1 || fail "the help window went with the requester"
shot 4-after-requester-ended

# A viewer that the user has closed is started again, for the index at once.
kill "$first"
wait_until 10 ended "$first" || fail "the viewer did not close"
wait_until 10 has_viewer_windows 0 || fail "the closed viewer left its window"
start_requester
ask index
second=$viewer
[[ $second != "$first" ]] || fail "no new viewer"
wait_until 30 has_viewer_windows 1 || fail "no help window after the index request"
wait_until 10 viewer_is_active || fail "the new viewer did not take the focus"
shot 5-index-new-viewer

# Typing goes straight into the search field: a prefix narrows the index.
# On the next request the old text comes back selected, and typing replaces it.
if command -v xdotool >/dev/null; then
    x xdotool type --delay 150 "Alt"
    shot 5a-typed-prefix
    cover "the calculator"
    ask index
    [[ $viewer == "$second" ]] || fail "the second index request started another viewer"
    wait_until 10 viewer_is_active || fail "the open viewer did not come forward for the index"
    shot 5b-index-again
    x xdotool type --delay 150 "F"
    shot 5c-typed-over
fi

kill "$second"
wait_until 10 ended "$second" || fail "the second viewer did not close"
ask contents
[[ $viewer != "$second" ]] || fail "a closed viewer was asked instead of a new one"
wait_until 30 has_viewer_windows 1 || fail "no help window after the viewer was closed and asked again"
shot 6-contents-after-close

eval "exec ${REQUESTER[1]}>&-"
wait_until 10 ended "$requester_pid" || fail "the requester did not end"
echo "viewer session passed"
