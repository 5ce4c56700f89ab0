#!/usr/bin/env bash
# Start-up benchmark: time until the version box is mapped and peak memory,
# velkar against a minimal Qt program showing one message box, interleaved,
# under a private Xvfb. Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-20}
probe=$build/bench/startup_probe
velkar=$build/window/velkar
floor=$build/bench/minimal_box

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
export XDG_RUNTIME_DIR=$(mktemp -d)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Warm the caches once, then alternate.
"$probe" 100 "$velkar" >/dev/null
"$probe" 100 "$floor" >/dev/null
: > /tmp/velkar-startup.$$
for i in $(seq "$runs"); do
    echo "velkar $("$probe" 100 "$velkar")" >> /tmp/velkar-startup.$$
    echo "floor $("$probe" 100 "$floor")" >> /tmp/velkar-startup.$$
done
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
tv=$(awk '$1 == "velkar" { print $2 }' /tmp/velkar-startup.$$ | median)
tf=$(awk '$1 == "floor" { print $2 }' /tmp/velkar-startup.$$ | median)
mv=$(awk '$1 == "velkar" { print $3 }' /tmp/velkar-startup.$$ | median)
mf=$(awk '$1 == "floor" { print $3 }' /tmp/velkar-startup.$$ | median)
echo "runs each: $runs"
awk -v tv="$tv" -v tf="$tf" -v mv="$mv" -v mf="$mf" 'BEGIN {
    printf "box mapped (median ms): velkar %.1f, floor %.1f, ratio %.2f\n", tv, tf, tv / tf
    printf "peak memory (median MiB): velkar %.1f, floor %.1f, ratio %.2f\n", mv / 1024, mf / 1024, mv / mf
}'
rm -f /tmp/velkar-startup.$$
