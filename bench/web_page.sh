#!/usr/bin/env bash
# The page's speed in headless Chromium (bench/web_page.py): the version box
# against the same static page without the module (target: at most 1.3
# times), and one calculation from the click to the result drawn (target:
# at most 16 ms). Medians of RUNS; exits 1 when a target is missed.
# Usage: bench/web_page.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build-web}
runs=${2:-21}
here=$(dirname "$0")
exec /usr/bin/python3 "$here/web_page.py" "$here/../tools/serve-page" "$build/page" "$runs"
