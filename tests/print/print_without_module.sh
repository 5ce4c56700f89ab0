#!/usr/bin/env bash
# Prints from a copy of the test program whose print module is missing, from
# one whose module cannot be loaded and from one whose module belongs to
# another user (a user id that no one has; the tests run as root), which is
# not loaded: each way the warning names the module and asks for the package
# to be installed again; no printer is blamed. No print server answers here,
# so a print that got as far as the server would give the other warning. The
# reason goes to standard error after the program's name.
# Usage: print_without_module.sh <print_window_test binary> <results folder> <module file name> <program name>
set -euo pipefail
test_binary=$1
results=$2
module=$3
program=$4

rm -rf "$results"
mkdir -p "$results"
mkdir -m 700 "$results/runtime"

for case in missing unloadable untrusted; do
    folder=$results/$case
    mkdir "$folder"
    cp "$test_binary" "$folder/"
    if [[ $case == unloadable ]]; then
        echo "not a module" > "$folder/$module"
    elif [[ $case == untrusted ]]; then
        cp "$(dirname "$test_binary")/$module" "$folder/$module"
        chown 4242 "$folder/$module"
    fi
    echo "module $case:"
    CUPS_SERVER=$results/no-server.sock HOME=$results QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$results/runtime \
        "$folder/$(basename "$test_binary")" missingModuleIsNamed 2>"$folder/stderr" || {
        cat "$folder/stderr" >&2
        exit 1
    }
    cat "$folder/stderr" >&2
    grep -q "^$program: .*$folder/$module" "$folder/stderr" || { echo "no reason from the loader on standard error" >&2; exit 1; }
    if [[ $case == untrusted ]]; then
        grep -qF "$program: not loading $folder/$module: the file $folder/$module belongs to neither root nor you (uid 4242)." \
            "$folder/stderr" || { echo "the module of another user's was not refused" >&2; exit 1; }
    fi
done
