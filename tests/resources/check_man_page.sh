#!/usr/bin/env bash
# A manual page as man shows it: it renders without a warning, and the five
# ranges it gives are those of the program's own warnings, in order.
# Usage: check_man_page.sh PROGRAM PAGE.gz
set -uo pipefail
program=$1
page=$2
failed=0

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [[ -n $warnings ]]; then
    echo "FAIL: man warns about $page:"
    echo "$warnings"
    failed=1
fi

# The program's ranges: each figure in turn out of range, the others at the
# window's creation values.
figures=(500 15 40 2.375 35)
outside=(-1 1000 -1 0 0)
expected=()
for i in "${!figures[@]}"; do
    args=("${figures[@]}")
    args[i]=${outside[i]}
    warning=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --calculate "${args[@]}" 2>&1 >/dev/null)
    range=$(LC_ALL=C.UTF-8 grep -oE '[0-9]+～[0-9]+' <<<"$warning")
    [[ -n $range ]] || { echo "FAIL: no range in the warning for figure $((i + 1)): $warning"; exit 1; }
    expected+=("$range")
done

# The page's first five ranges, written "0～9999" or "from 0 to 9999".
mapfile -t found < <(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | tr -s ' \n' ' ' |
    LC_ALL=C.UTF-8 grep -oE '[0-9]+(～| to )[0-9]+' | sed 's/ to /～/' | head -n 5)
if [[ "${found[*]}" != "${expected[*]}" ]]; then
    echo "FAIL: the page gives the ranges: ${found[*]}"
    echo "      the program's warnings:    ${expected[*]}"
    failed=1
fi
exit $failed
