#!/usr/bin/env bash
# The README's package recipe (tools/package) run twice, as two builders
# would run it: from two clones of these sources in folders of different
# names, one after the other, the second under umask 077. The two packages
# must be the same bytes. The first is kept as OUT/PACKAGE_FILE for the
# checks that follow (lintian, hardening, the unpacked program).
# Usage: package_recipe.sh SOURCE_DIR OUT PACKAGE_FILE
set -uo pipefail
source_dir=$1
out=$2
package_file=$3

work=$(mktemp -d /tmp/velkar-recipe.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# clone FOLDER: the committed sources with the working tree's changes on top,
# so that what is tested is what is checked out.
clone() {
    git clone -q --no-hardlinks --no-checkout "$source_dir" "$1" &&
        git -C "$1" checkout -q --detach "$(git -C "$source_dir" rev-parse HEAD)" || fail "git clone failed"
    git -C "$source_dir" diff HEAD --binary >"$work/changes.patch"
    if [[ -s $work/changes.patch ]]; then
        git -C "$1" apply --whitespace=nowarn "$work/changes.patch" || fail "the working tree's changes do not apply"
    fi
    git -C "$source_dir" ls-files -z --others --exclude-standard |
        (cd "$source_dir" && xargs -0 -r cp --parents -t "$1") || fail "copying untracked files failed"
}

# build FOLDER UMASK: the recipe, as the README gives it; prints the package.
build() {
    local start=$SECONDS
    (
        cd "$1" && umask "$2" &&
            env -u CMAKE_CXX_COMPILER_LAUNCHER -u SOURCE_DATE_EPOCH bash tools/package >"$work/$(basename "$1").log" 2>&1
    ) || {
        tail -n 40 "$work/$(basename "$1").log" >&2
        fail "tools/package failed in $1"
    }
    [[ -f $1/build-package/$package_file ]] || fail "no $package_file in $1/build-package: $(ls "$1/build-package")"
    echo "built $1 (umask $2) in $((SECONDS - start)) s" >&2
}

first=$work/a
second=$work/a-second-builder-elsewhere
clone "$first"
clone "$second"
build "$first" 022
build "$second" 077

if ! cmp -s "$first/build-package/$package_file" "$second/build-package/$package_file"; then
    # What differs: the archive's members, the files' list, their contents.
    for side in first second; do
        folder=${!side}
        mkdir -p "$work/x-$side"
        dpkg-deb -R "$folder/build-package/$package_file" "$work/x-$side"
        { ar tv "$folder/build-package/$package_file" && dpkg-deb -c "$folder/build-package/$package_file"; } >"$work/list-$side"
    done
    diff "$work/list-first" "$work/list-second" >&2
    diff -r "$work/x-first" "$work/x-second" >&2
    fail "two builds of the recipe gave different packages"
fi
echo "the two packages are the same bytes: ok"

# Standard permissions, whatever the umask: no private folder or file.
if dpkg-deb -c "$second/build-package/$package_file" | grep -vE '^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx) root/root '; then
    fail "non-standard permissions in the package"
fi
echo "standard permissions under umask 077: ok"

rm -rf "$out"
mkdir -p "$out"
cp "$first/build-package/$package_file" "$out/"
# What it compiled, for the hardening check's judgement of fortify.
cp "$first/build-package/compile_commands.json" "$out/"
