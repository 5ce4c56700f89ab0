#!/usr/bin/env bash
# The web build's module, velkar-core.mjs: its size as a page downloads it,
# the file and compressed with gzip -9 as a static host serves it (target:
# at most 300 KB, 300,000 bytes, compressed; exits 1 above it), then under a
# plain node the median of RUNS loads (a fresh process each) and the time
# of one calculate command.
# Usage: bench/web_core.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build-web}
runs=${2:-11}
module=$build/page/velkar-core.mjs
target=300000

bytes=$(stat -c %s "$module")
compressed=$(gzip -9 -c "$module" | wc -c)
echo "velkar-core.mjs: $bytes bytes, $compressed bytes with gzip -9 (target: at most $target)"

for ((i = 0; i < runs; ++i)); do
    env -u NODE_PATH -u NODE_OPTIONS node "$(dirname "$0")/web_core.mjs" "$module"
done | sort -t' ' -k2 -n | sed -n "$(((runs + 1) / 2))p" | sed 's/^/median run: /'

if ((compressed > target)); then
    echo "above the target by $((compressed - target)) bytes" >&2
    exit 1
fi
