#!/usr/bin/env bash
# The real program printing to a print server that takes the connection and
# never answers (run it under x_session.sh): while the job waits, 終了 (Alt+X)
# or closing the frame ends the program at once, with exit code 0: no abort,
# no hang, nothing that the sanitizer build reports. libcups itself would give
# up on the server after a minute; the program must not wait for that.
# Usage: x_session.sh exit_while_printing.sh VELKAR
set -uo pipefail
program=$1
here=$(dirname "$0")

velkar=
server=
work=$(mktemp -d)
cleanup() {
    [[ -n $velkar ]] && kill -9 "$velkar" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    cat "$work"/*.log >&2 2>/dev/null
    exit 1
}
for tool in xdotool wmctrl python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
source "$here/../support/x_windows.sh"

/usr/bin/python3 "$here/silent_server.py" "$work/cups.sock" "$work/server.log" &
server=$!
for _ in $(seq 100); do grep -q '^listening$' "$work/server.log" 2>/dev/null && break; sleep 0.1; done
grep -q '^listening$' "$work/server.log" || fail "the silent server did not start"

# Waits up to 20 s for LINE in the server's log.
server_saw() {
    for _ in $(seq 200); do
        grep -qx "$1" "$work/server.log" && return 0
        sleep 0.1
    done
    return 1
}

# The two ways a user ends the program.
exit_key() { xdotool key alt+x; }
close_frame() { wmctrl -i -c "$main"; }

# Prints with the menu's keys, then ends the program by END while the job
# waits for the server. Usage: print_then_end RUN END
print_then_end() {
    local run=$1 end=$2 status shown
    CUPS_SERVER=$work/cups.sock "$program" >"$work/velkar$run.log" 2>&1 &
    velkar=$!
    box=$(wait_for '^バージョン情報$') || fail "no version box"
    activate "$box" || fail "the version box did not take the keyboard"
    xdotool key Return
    main=$(wait_for "^${VELKAR_TITLE:?}\$") || fail "no window after the version box"
    activate "$main" || fail "the window did not take the keyboard"
    shown=$(xdotool search --onlyvisible --pid "$velkar" | wc -l)
    xdotool key alt+f
    for _ in $(seq 100); do
        (($(xdotool search --onlyvisible --pid "$velkar" | wc -l) > shown)) && break
        sleep 0.1
    done
    xdotool key p
    server_saw "asked $run" || fail "run $run: the job never reached the server"
    "$end"
    for _ in $(seq 300); do kill -0 "$velkar" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$velkar" 2>/dev/null && fail "run $run: still running 30 s after $end"
    wait "$velkar"
    status=$?
    velkar=
    ((status == 0)) || fail "run $run: exit code $status after $end"
    grep -qx "closed $run" "$work/server.log" || fail "run $run: the job's connection was left open"
    echo "run $run: $end ended the program while the job waited: ok"
}

print_then_end 1 exit_key
print_then_end 2 close_frame
