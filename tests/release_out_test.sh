#!/usr/bin/env bash
# Where scripts/release.sh may write: a new or empty folder, or one holding an
# earlier release, is taken; a folder with anything else in it (a pupil's
# file on a desktop) is refused with a message, before anything is built, and
# keeps every file. The script is run in a clone with a change that is not
# committed: a folder it takes brings it on to the next check, which refuses
# that tree, so nothing is ever built here.
# usage: release_out_test.sh SOURCE-DIR
set -euo pipefail
source_dir=$1
if ! git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    echo "SKIP: $source_dir is not a git repository, so there is nothing to clone"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$source_dir" "$work/clone"
cp "$source_dir/scripts/release.sh" "$work/clone/scripts/release.sh" # the one being tested
echo "a change not committed" >>"$work/clone/README.md"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# release OUT: what release.sh says of OUT, in $said; its status returned.
release() {
    local status=0
    said=$(cd "$work/clone" && MIRELTA_RELEASE_BUILDS="$work/builds" scripts/release.sh --parts web --out "$1" 2>&1) ||
        status=$?
    [ ! -e "$work/builds" ] || fail "release.sh --out $1 built something"
    return "$status"
}
# taken CASE OUT: the folder is accepted (the refusal that follows is the tree's).
taken() {
    if release "$2"; then
        fail "$1: release.sh went on with a tree that has changes"
    elif [[ $said != *"not committed"* ]]; then
        fail "$1: release.sh did not take it: $said"
    else
        echo "taken:   $1"
    fi
}
# refused CASE OUT FILE: refused with a message naming the folder, FILE kept.
refused() {
    local before
    before=$(sha256sum "$3")
    if release "$2"; then
        fail "$1: release.sh took it"
    elif [[ $said != *"--out $2"* || $said == *"not committed"* ]]; then
        fail "$1: release.sh did not say why it refused: $said"
    else
        echo "refused: $1: $said"
    fi
    [ "$(sha256sum "$3" 2>/dev/null)" = "$before" ] || fail "$1: $3 was changed or removed"
}

taken "a new folder" "$work/new"
[ ! -e "$work/new" ] || fail "a new folder was made before anything was built"
mkdir "$work/empty"
taken "an empty folder" "$work/empty"

# An earlier release: its files and the SHA256SUMS that lists them.
mkdir "$work/earlier"
printf 'page\n' >"$work/earlier/mirelta-0.9.0.0.html"
printf 'licence\n' >"$work/earlier/LICENSE.txt"
(cd "$work/earlier" && sha256sum -- LICENSE.txt mirelta-0.9.0.0.html >SHA256SUMS)
taken "a folder holding an earlier release" "$work/earlier"

# A desktop: a pupil's file and nothing of a release.
mkdir "$work/desktop"
printf 'bai lam cua em\n' >"$work/desktop/bai-lam.txt"
refused "a folder with a pupil's file" "$work/desktop" "$work/desktop/bai-lam.txt"
# An earlier release with a pupil's file put beside it.
cp -a "$work/earlier" "$work/beside"
printf 'bai lam cua em\n' >"$work/beside/bai-lam.txt"
refused "an earlier release with a pupil's file beside it" "$work/beside" "$work/beside/bai-lam.txt"
# A file of the earlier release that has since been changed is no longer its own.
cp -a "$work/earlier" "$work/changed"
printf 'changed by hand\n' >"$work/changed/mirelta-0.9.0.0.html"
refused "an earlier release with a file changed since" "$work/changed" "$work/changed/mirelta-0.9.0.0.html"
printf 'bai lam cua em\n' >"$work/a-file"
refused "a file, not a folder" "$work/a-file" "$work/a-file"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
