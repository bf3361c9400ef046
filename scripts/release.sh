#!/usr/bin/env bash
# A release: every file a school is given, built from this commit in build
# folders of the release's own, each proved by its tests, in one folder with
# the licenses and SHA256SUMS. Built twice from the same commit it gives the
# same bytes (tests/reproducible_test.sh): every time a file or an archive
# records is the commit's (SOURCE_DATE_EPOCH, as Debian's tools read it).
# usage: scripts/release.sh [--parts LIST] [--out DIR]
#   --parts LIST  a comma-separated choice of windows (the 32-bit program and
#                 its MSI), amd64, arm64 and web (all of them unless given)
#   --out DIR     where the files go (dist/ in the checkout unless given): a
#                 new or empty folder, or one holding an earlier release, whose
#                 files (those its SHA256SUMS lists) are replaced; any other
#                 folder is refused before anything is built. The build
#                 folders go in build/release unless MIRELTA_RELEASE_BUILDS
#                 names another
#   --unproved    builds the delivered files alone, without their tests: for
#                 comparing two builds (tests/reproducible_test.sh), never for
#                 handing out
# MIRELTA_RELEASE_BUILD_UNDER is a command that every configure, build and
# packaging step runs under, not the tests (tests/reproducible_test.sh gives
# its second build another clock so).
# Refuses a tree with changes that are not committed, and writes nothing
# where a test fails.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
cd "$project"
parts=windows,amd64,arm64,web out=$project/dist unproved=""
while [ $# -gt 0 ]; do
    case $1 in
    --parts) parts=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --unproved) unproved=1; shift ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
fail() { echo "release.sh: $*" >&2; exit 1; }
wants() { [[ ",$parts," == *",$1,"* ]]; }
# The files of the earlier release in the folder, one a line: nothing where it
# is new or empty; refused where it holds anything else (a pupil's work on a
# desktop, another program), so that a release deletes only what one wrote.
earlier_release() {
    [ -e "$1" ] || return 0
    [ -d "$1" ] || fail "--out $1 is not a folder"
    local entries name
    mapfile -t entries < <(cd "$1" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort)
    [ "${#entries[@]}" -gt 0 ] || return 0
    local refuse="--out $1 holds files that are not a release's; give a new or empty folder, or one holding an earlier release"
    if [ ! -f "$1/SHA256SUMS" ] || [ -L "$1/SHA256SUMS" ]; then fail "$refuse (it has no SHA256SUMS)"; fi
    local -A listed=([SHA256SUMS]=1)
    while IFS= read -r line; do
        [[ $line =~ ^[0-9a-f]{64}\ \ ([^/]+)$ ]] || fail "$refuse (its SHA256SUMS is not a release's)"
        listed[${BASH_REMATCH[1]}]=1
    done <"$1/SHA256SUMS"
    for name in "${entries[@]}"; do
        if [ -z "${listed[$name]:-}" ] || [ ! -f "$1/$name" ] || [ -L "$1/$name" ]; then fail "$refuse: $name"; fi
    done
    (cd "$1" && sha256sum --quiet --strict -c SHA256SUMS --ignore-missing >/dev/null 2>&1) ||
        fail "$refuse (a file differs from its checksum in SHA256SUMS)"
    printf '%s\n' "${entries[@]}"
}
earlier=$(earlier_release "$out") || exit 1
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    fail "the tree has changes that are not committed: a release is built from a commit"
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
builds=${MIRELTA_RELEASE_BUILDS:-$project/build/release}
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
echo "Mirelta from $(git rev-parse --short HEAD), dated $(date -u -d "@$SOURCE_DATE_EPOCH" +%F)"

scripts/install-deps.sh test

read -r -a under <<<"${MIRELTA_RELEASE_BUILD_UNDER:-}"
# build PRESET: the preset's build, in a folder of the release's own.
build() {
    local dir=$builds/$1
    echo "== $1"
    "${under[@]}" cmake --preset "$1" -B "$dir" -D MIRELTA_BENCHMARKS=OFF -D BUILD_TESTING="$([ -n "$unproved" ] && echo OFF || echo ON)" \
        >"$builds/$1.log" 2>&1 ||
        fail "$1 does not configure: $builds/$1.log"
    "${under[@]}" cmake --build "$dir" -j "$(nproc)" >>"$builds/$1.log" 2>&1 || fail "$1 does not build: $builds/$1.log"
    # The version each file is named with: the project's, as CMake read it.
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
    [ -n "$version" ] || fail "$1's build has no project version: $dir/CMakeCache.txt"
}
# proved PRESET REGEX: the tests that prove what the preset delivers pass.
proved() {
    [ -z "$unproved" ] || return 0
    ctest --preset "$1" --test-dir "$builds/$1" -R "$2" --output-on-failure >>"$builds/$1.log" 2>&1 ||
        fail "a test of $1 fails ($2): $builds/$1.log"
}
# debian PRESET: the preset's Debian package. CPack (3.25) gives the
# package's own members the modes the umask gives its files: 0644, whoever builds.
debian() {
    (cd "$builds/$1" && umask 0022 && "${under[@]}" cpack -G DEB -B "$builds/$1/package" >>"$builds/$1.log" 2>&1) ||
        fail "cpack fails: $builds/$1.log"
}

mkdir -p "$builds"
staged=$builds/dist
rm -rf "$staged"
mkdir -p "$staged"
# Windows: the 32-bit program, which every Windows PC runs (32-bit and 64-bit
# Windows, and Windows on ARM), proved under 32-bit Wine in the tests' guest.
if wants windows; then
    build windows-x86
    if [ -z "$unproved" ]; then
        scripts/wine32-guest.sh "$project" "$builds/windows-x86" -R '^(mirelta_msi|mirelta_exe_notices|mirelta_exe_pupil)$' \
            >>"$builds/windows-x86.log" 2>&1 || fail "a test of windows-x86 fails: $builds/windows-x86.log"
    fi
    cp "$builds/windows-x86/win32/mirelta.exe" "$staged/mirelta-$version-x86.exe"
    cp "$builds/windows-x86/mirelta-$version-x86.msi" "$staged/"
fi
for cpu in amd64 arm64; do
    wants "$cpu" || continue
    preset=$cpu
    [ "$cpu" = amd64 ] && preset=default
    build "$preset"
    proved "$preset" '^debian_package$'
    debian "$preset"
    cp "$builds/$preset/package/mirelta_${version}_$cpu.deb" "$staged/"
done
if wants web; then
    build web
    proved web '^(web_page_starts|web_page_notices)$'
    cp "$builds/web/site/index.html" "$staged/mirelta-$version.html"
    "${under[@]}" /usr/bin/python3 scripts/zip_site.py "$builds/web/site" "mirelta-$version-site" "$staged/mirelta-$version-site.zip"
fi
cp LICENSE "$staged/LICENSE.txt"
cp THIRD-PARTY-NOTICES.md "$staged/THIRD-PARTY-NOTICES.txt"
# Read by anyone, whatever the umask of whoever built them.
chmod 0644 "$staged"/*
mapfile -t delivered < <(cd "$staged" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort)
(cd "$staged" && sha256sum -- "${delivered[@]}" >"$builds/SHA256SUMS" && mv "$builds/SHA256SUMS" SHA256SUMS)
# What the earlier release wrote, and only that, makes room for this one.
[ -z "$earlier" ] || (cd "$out" && xargs -d '\n' rm -f -- <<<"$earlier")
cp -p "$staged"/* "$out/"
echo "release in $out:"
(cd "$out" && find . -maxdepth 1 -type f -printf '  %s\t%P\n' | LC_ALL=C sort -k 2)
