#!/usr/bin/env bash
# How long the real program lives on after 終了 while its print job waits on
# a print server that does not answer, in the cases of the test
# print_exit_while_waiting (tests/print/exit_while_printing.sh): a silent
# server, a TLS upgrade and a TLS handshake never answered, a name server
# that never answers, a job created on a server that stalls on its document
# (cancelled there first); and as the floor, the program ended with no print
# at all. ROUNDS rounds of every case, interleaved, under a private X
# session; per case the median and the worst time from the key to the
# process gone, and the median's ratio to the floor's (target: a median of
# at most 1 s; exits 1 above it).
# Usage: bash bench/print_exit.sh [build-dir] [rounds]   (build-release 11)
set -euo pipefail
build=${1:-build-release}
rounds=${2:-11}
here=$(cd "$(dirname "$0")" && pwd)
program=$build/bin/velkar
target=1
[[ -x $program ]] || { echo "no $program: build it first (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }

results=$(mktemp)
log=$(mktemp)
trap 'rm -f "$results" "$log"' EXIT
# The window's title is the program's title, the first line it gives with
# --version.
if ! VELKAR_TITLE=$("$program" --version | head -n 1) "$here/../tests/support/x_session.sh" \
    "$here/../tests/print/exit_while_printing.sh" --rounds "$rounds" --limit 30 "$program" \
    idle silent upgrade handshake lookup created >"$results" 2>"$log"; then
    grep -v dbus-daemon "$log" >&2
    exit 1
fi

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
echo "$program, $rounds rounds: seconds from 終了 until the process is gone (target: median at most $target s)"
printf '%-10s %8s %8s %8s\n' case median worst ratio
times() { awk -v c="$1" '$1 == c && $2 == "exit_key" { print $4 }' "$results"; }
floor=$(times idle | median)
over=0
for case in idle silent upgrade handshake lookup created; do
    median=$(times "$case" | median)
    worst=$(times "$case" | sort -n | tail -n 1)
    [[ -n $median ]] || { echo "no times for $case" >&2; exit 1; }
    printf '%-10s %8.3f %8.3f %8.2f\n' "$case" "$median" "$worst" "$(awk -v m="$median" -v f="$floor" 'BEGIN { print m / f }')"
    awk -v m="$median" -v t="$target" 'BEGIN { exit !(m > t) }' && over=1
done
((over == 0)) || { echo "a median is above the target" >&2; exit 1; }
