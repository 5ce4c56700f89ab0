#!/usr/bin/env bash
# Runs lintian with its default profile on the .deb that the deb_package test
# built, prints all it says, and fails on any error or warning.
# Usage: check_lintian.sh DEB_DIR
set -uo pipefail
shopt -s nullglob
debs=("$1"/*.deb)
((${#debs[@]} == 1)) || { echo "FAIL: expected one .deb in $1, found ${#debs[@]}"; exit 1; }

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
output=$(lintian --fail-on none "${debs[0]}" 2>"$errors")
code=$?
echo "lintian ${debs[0]}:"
echo "${output:-(nothing to report)}"
# Exit code 1: lintian itself failed (it also warns on stderr when run as root).
((code == 0)) || { echo "FAIL: lintian failed ($code)"; cat "$errors"; exit 1; }
if grep -qE '^[EW]: ' <<<"$output"; then
    echo "FAIL: lintian reports errors or warnings"
    exit 1
fi
