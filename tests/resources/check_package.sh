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
    # hardening-check's fortify line is a guess from the symbols: a program
    # whose every copy has a size the compiler can prove (memcpy, memset)
    # calls no __*_chk function at all, and is "only unprotected". So fortify
    # is judged from what the recipe compiled: every translation unit with
    # _FORTIFY_SOURCE and optimisation on, without which it does nothing.
    commands=$(dirname "$deb")/compile_commands.json
    [[ -f $commands ]] || { echo "FAIL: no $commands beside the package"; exit 1; }
    python3 - "$commands" <<'PY' || exit 1
import json, re, sys
units = json.load(open(sys.argv[1]))
bad = [u["file"] for u in units
       if not re.search(r"-D_FORTIFY_SOURCE=[23]\b", u["command"])
       or not re.search(r"\s-O[23s]\b", u["command"])
       or re.search(r"-U_FORTIFY_SOURCE|\s-O0\b", u["command"])]
if not units or bad:
    print("FAIL: compiled without _FORTIFY_SOURCE and -O2:", *bad or ["(no units)"], sep="\n  ")
    sys.exit(1)
print(f"fortify: all {len(units)} translation units compiled with _FORTIFY_SOURCE and -O2: ok")
PY
    failed=0
    for elf in "${elves[@]}"; do
        hardening-check --nocfprotection --nofortify "$elf" || failed=1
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
