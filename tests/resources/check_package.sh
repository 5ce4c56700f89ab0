#!/usr/bin/env bash
# What a user installs, checked as Debian checks it: lintian finds no error
# or warning; every ELF file is hardened (PIE, stack protector, fortify, full
# RELRO, bind-now; Debian 12's flags add no branch protection); and the
# program, unpacked from the package, calculates.
# Usage: check_package.sh lintian|hardening|calculate DEB PROGRAM
set -uo pipefail
check=$1
deb=$2
program=$3
[[ -f $deb ]] || { echo "FAIL: no package $deb"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $check in
lintian)
    # It warns on standard error when run as root; that is not about the package.
    lintian --fail-on error,warning "$deb" 2>"$work/errors"
    code=$?
    ((code == 0)) || { cat "$work/errors"; echo "FAIL: lintian ($code)"; exit 1; }
    echo "lintian: ok"
    ;;
hardening)
    dpkg-deb -x "$deb" "$work/root" || exit 1
    mapfile -t elves < <(find "$work/root" -type f -exec sh -c 'head -c 4 "$1" | grep -q "^.ELF"' _ {} \; -print | sort)
    ((${#elves[@]} >= 3)) || { echo "FAIL: expected the program and its two modules, found: ${elves[*]}"; exit 1; }
    failed=0
    for elf in "${elves[@]}"; do
        hardening-check --nocfprotection "$elf" || failed=1
    done
    exit $failed
    ;;
calculate)
    dpkg-deb -x "$deb" "$work/root" || exit 1
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/$program" --calculate 500 15 40 2.375 35)
    [[ $answer == "6,675" ]] || { echo "FAIL: the unpacked program answered '$answer', not 6,675"; exit 1; }
    echo "unpacked program: 6,675: ok"
    ;;
*)
    echo "usage: $0 lintian|hardening|calculate DEB PROGRAM" >&2
    exit 2
    ;;
esac
