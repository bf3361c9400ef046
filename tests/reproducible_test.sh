#!/usr/bin/env bash
# The release built twice from this checkout's commit, as two machines would
# build it: in two clones of different names and lengths, with umask 0022 and
# 0002, the second built under a clock a year and a day ahead (Debian's
# faketime). Only the delivered files are built (release.sh --unproved):
# their tests are the test command's, which proves the same sources. The
# second release is written over a copy of the first, as a release folder is
# brought up to date, so that it replaces the earlier files it finds.
# Every delivered file is compared byte for byte; where two differ,
# diffoscope shows how, so that the cause is found, not guessed.
# usage: reproducible_test.sh WORK-DIR [PARTS]   (PARTS as release.sh takes
#        them: windows,amd64,web unless given; WORK-DIR is emptied first)
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
work=$1 parts=${2:-windows,amd64,web}
for tool in diffoscope faketime; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: scripts/install-deps.sh test installs it"; exit 77; }
done
commit=$(git -C "$project" rev-parse HEAD)
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
one=$work/one two=$work/the-second-checkout-of-the-same-commit
for clone in "$one" "$two"; do
    git clone -q "$project" "$clone"
    git -C "$clone" checkout -q "$commit"
done
started=$SECONDS
(umask 0022 && cd "$one" && scripts/release.sh --unproved --parts "$parts") >"$work/one.log" 2>&1 ||
    { echo "FAIL: the first release did not build: $(tail -n 5 "$work/one.log")"; exit 1; }
cp -a "$one/dist" "$two/dist"
(umask 0002 && cd "$two" && MIRELTA_RELEASE_BUILD_UNDER="faketime -f +366d" scripts/release.sh --unproved --parts "$parts") \
    >"$work/two.log" 2>&1 ||
    { echo "FAIL: the second release did not build: $(tail -n 5 "$work/two.log")"; exit 1; }
echo "two releases of $parts built in $((SECONDS - started)) s"

failures=0
for file in "$one"/dist/*; do
    name=$(basename "$file")
    if [ ! -f "$two/dist/$name" ]; then
        echo "FAIL: only the first release has $name"
        failures=$((failures + 1))
    elif cmp -s "$file" "$two/dist/$name"; then
        echo "same   $name  $(sha256sum <"$file" | cut -c1-16)"
    else
        echo "FAIL: $name differs:"
        diffoscope --no-progress --text - "$file" "$two/dist/$name" 2>&1 | head -n 60 | sed 's/^/    /' || true
        failures=$((failures + 1))
    fi
done
for file in "$two"/dist/*; do
    [ -f "$one/dist/$(basename "$file")" ] || { echo "FAIL: only the second release has $(basename "$file")"; failures=$((failures + 1)); }
done
echo "$failures file(s) differ"
[ "$failures" -eq 0 ]
