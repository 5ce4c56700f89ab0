#!/usr/bin/env bash
# What the README's start command builds: after `tools/start --build-only`,
# everything that the program loads at run time lies where it looks for it,
# beside the program.
# Usage: start_build.sh SOURCE_DIR PROGRAM_FOLDER FILE...
#   PROGRAM_FOLDER is the program's folder below the start command's build
#   folder; FILES are the program and what it loads.
set -uo pipefail
source_dir=$1
folder=$2
shift 2

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! env -u CMAKE_CXX_COMPILER_LAUNCHER bash "$source_dir/tools/start" --build-only >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "FAIL: tools/start --build-only failed"
    exit 1
fi

failed=0
for file in "$@"; do
    if [[ -s $source_dir/build-program/$folder/$file ]]; then
        echo "built: $file"
    else
        echo "FAIL: tools/start did not build $folder/$file"
        failed=1
    fi
done
exit $failed
