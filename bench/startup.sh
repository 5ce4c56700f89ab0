#!/usr/bin/env bash
# Start-up benchmark, under a private Xvfb: the time until the first box is
# mapped, the CPU time (user + system, all threads) by then, and the peak
# memory (100 ms after the mapping), of velkar against two floors, all three
# interleaved:
#   minimal_box  the least a Qt program does to show one one-line box;
#   same_box     the least a Qt program does to show velkar's own first box
#                (seven lines, its icon).
# Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-20}
probe=$build/bench/startup_probe
programs=(velkar="$build/bin/velkar" minimal_box="$build/bench/minimal_box" same_box="$build/bench/same_box")

# A display number nobody else holds: Xvfb picks it and tells it on a pipe.
runtime=$(mktemp -d)
results=$runtime/results
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
read -r -u "$displayfd" number
export DISPLAY=:$number
mkdir -m 700 "$runtime/xdg"
export XDG_RUNTIME_DIR=$runtime/xdg

# Warm the caches once, then alternate.
for entry in "${programs[@]}"; do "$probe" 100 "${entry#*=}" >/dev/null; done
for _ in $(seq "$runs"); do
    for entry in "${programs[@]}"; do
        echo "${entry%%=*} $("$probe" 100 "${entry#*=}")" >>"$results"
    done
done

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
column() { awk -v name="$1" -v field="$2" '$1 == name { print $field }' "$results" | median; }
echo "runs each: $runs (medians; ratios are velkar's)"
printf '%-12s %10s %10s %10s\n' program "mapped ms" "CPU ms" "peak MiB"
for name in velkar minimal_box same_box; do
    printf '%-12s %10.1f %10.1f %10.1f\n' "$name" "$(column "$name" 2)" "$(column "$name" 4)" \
        "$(awk -v k="$(column "$name" 3)" 'BEGIN { print k / 1024 }')"
done
for floor in minimal_box same_box; do
    awk -v t="$(column velkar 2)" -v tf="$(column $floor 2)" -v c="$(column velkar 4)" -v cf="$(column $floor 4)" \
        -v m="$(column velkar 3)" -v mf="$(column $floor 3)" -v name="$floor" \
        'BEGIN { printf "against %-11s time %.2f, CPU %.2f, memory %.2f\n", name, t / tf, c / cf, m / mf }'
done
