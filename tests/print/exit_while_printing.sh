#!/usr/bin/env bash
# The real program ended while its print job waits on a server that never
# answers (run it under x_session.sh): 終了 (Alt+X), or closing the frame,
# ends the process within LIMIT seconds (3 by default) with exit code 0, no
# abort, no hang and nothing that the sanitizer build reports, however far the
# job got:
#   silent     a print server that takes the connection and the request;
#   upgrade    the same over TCP with CUPS_ENCRYPTION=Required: the request
#              to switch to TLS is never answered;
#   handshake  the same with CUPS_ENCRYPTION=Always: the TLS handshake is
#              never answered;
#   lookup     the print server named by a host name, and a name server that
#              never answers, in network and mount namespaces of the run's
#              own (unshare -mn: only the loopback device, a resolv.conf of
#              its own); the X server is still reached over its path socket;
#   created    a print server that creates the job and never answers for its
#              document (ipp_server.py): the job is cancelled on the server
#              before the program ends;
#   idle       (not run by default) no print at all: the floor, for the
#              benchmark.
# libcups itself would give up after up to a minute; the program must not
# wait for that. Each line of output is "CASE END ROUND SECONDS", the time
# from the key (or the close request) until the process was gone;
# bench/print_exit.sh reads it.
# Usage: x_session.sh exit_while_printing.sh [--rounds N] [--limit SECONDS] VELKAR [CASE...]
set -uo pipefail
rounds=1
limit=3
while [[ $1 == --* ]]; do
    case $1 in
    --rounds) rounds=$2 ;;
    --limit) limit=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
program=$1
shift
cases=("$@")
((${#cases[@]} > 0)) || cases=(silent upgrade handshake lookup created)
here=$(cd "$(dirname "$0")" && pwd)

velkar=
server=
work=$(mktemp -d)
cleanup() {
    [[ -n $velkar ]] && kill -9 "$velkar" 2>/dev/null
    stop_server
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    cat "$work"/*.log >&2 2>/dev/null
    exit 1
}
for tool in xdotool wmctrl python3 unshare ip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
source "$here/../support/x_windows.sh"

stop_server() {
    if [[ -s $work/server.pid ]]; then
        kill "$(cat "$work/server.pid")" 2>/dev/null
        rm -f "$work/server.pid"
    fi
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    server=
}

# Waits up to 20 s for a line matching PATTERN in the server's log.
server_saw() {
    for _ in $(seq 200); do
        grep -qE "^$1\$" "$work/server.log" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Starts the program for CASE in the background ($velkar), with its server.
start() {
    local case=$1 log=$2
    : > "$work/server.log"
    if [[ $case == idle ]]; then
        "$program" >"$log" 2>&1 &
        velkar=$!
        return
    fi
    if [[ $case == lookup ]]; then
        printf 'nameserver 127.0.0.1\n' > "$work/resolv.conf"
        # The name server and the program share the namespaces; the program
        # replaces the shell, so $velkar is its process.
        CUPS_SERVER=printers.example.org unshare -mn bash -c '
            ip link set lo up && mount --bind "$1" /etc/resolv.conf || exit 1
            /usr/bin/python3 "$2" dns "$3" & echo $! > "$4"
            for _ in $(seq 100); do grep -q "^listening" "$3" && break; sleep 0.1; done
            exec "$5"' lookup "$work/resolv.conf" "$here/silent_server.py" "$work/server.log" \
            "$work/server.pid" "$program" >"$log" 2>&1 &
        velkar=$!
        return
    fi
    if [[ $case == created ]]; then
        /usr/bin/python3 "$here/ipp_server.py" "$work/cups.sock" "$work/server.log" stall &
    elif [[ $case == silent ]]; then
        /usr/bin/python3 "$here/silent_server.py" unix "$work/cups.sock" "$work/server.log" &
    else
        /usr/bin/python3 "$here/silent_server.py" tcp "$work/server.log" &
    fi
    server=$!
    server_saw 'listening.*' || fail "the print server did not start"
    local -a env=(CUPS_SERVER="$work/cups.sock")
    if [[ $case == upgrade || $case == handshake ]]; then
        env=(CUPS_SERVER="127.0.0.1:$(awk '/^listening/ { print $2 }' "$work/server.log")")
        [[ $case == upgrade ]] && env+=(CUPS_ENCRYPTION=Required)
        [[ $case == handshake ]] && env+=(CUPS_ENCRYPTION=Always)
    fi
    env "${env[@]}" "$program" >"$log" 2>&1 &
    velkar=$!
}

# The two ways a user ends the program.
exit_key() { xdotool key alt+x; }
close_frame() { wmctrl -i -c "$main"; }

# Prints with the menu's keys, then ends the program by END while the job
# waits. Usage: print_then_end CASE END ROUND
print_then_end() {
    local case=$1 end=$2 round=$3 status shown started gone log="$work/velkar-$1-$2-$3.log"
    rm -f "$work/cups.sock"
    start "$case" "$log"
    box=$(wait_for '^バージョン情報$') || fail "$case: no version box"
    activate "$box" || fail "$case: the version box did not take the keyboard"
    xdotool key Return
    main=$(wait_for "^${VELKAR_TITLE:?}\$") || fail "$case: no window after the version box"
    activate "$main" || fail "$case: the window did not take the keyboard"
    if [[ $case != idle ]]; then
        shown=$(xdotool search --onlyvisible --pid "$velkar" | wc -l)
        xdotool key alt+f
        for _ in $(seq 100); do
            (($(xdotool search --onlyvisible --pid "$velkar" | wc -l) > shown)) && break
            sleep 0.1
        done
        xdotool key p
    fi
    if [[ $case == idle ]]; then
        :
    elif [[ $case == created ]]; then
        server_saw 'Send-Document [0-9]+' || fail "$case: the job's document never reached the server"
    else
        server_saw 'asked .*' || fail "$case: the job never reached the server"
    fi
    # The job waits now, inside whatever it was doing when it asked.
    sleep 0.5
    started=$(date +%s.%N)
    "$end"
    for _ in $(seq 3000); do kill -0 "$velkar" 2>/dev/null || break; sleep 0.01; done
    gone=$(date +%s.%N)
    kill -0 "$velkar" 2>/dev/null && fail "$case: still running 30 s after $end"
    wait "$velkar"
    status=$?
    velkar=
    seconds=$(awk -v a="$started" -v b="$gone" 'BEGIN { printf "%.3f", b - a }')
    echo "$case $end $round $seconds"
    ((status == 0)) || fail "$case: exit code $status after $end"
    if [[ $case == created ]]; then
        job=$(awk '/^Send-Document/ { print $2 }' "$work/server.log")
        grep -qx "Cancel-Job $job" "$work/server.log" || fail "$case: job $job was left on the server"
    elif [[ $case != lookup && $case != idle ]] && ! server_saw 'closed .*'; then
        fail "$case: the job's connection was left open"
    fi
    stop_server
    awk -v s="$seconds" -v l="$limit" 'BEGIN { exit !(s <= l) }' ||
        fail "$case: the process outlived $end by $seconds s (limit: $limit s)"
}

for ((round = 1; round <= rounds; ++round)); do
    for case in "${cases[@]}"; do
        print_then_end "$case" exit_key "$round"
        [[ $case == silent ]] && print_then_end "$case" close_frame "$round"
    done
done
exit 0
