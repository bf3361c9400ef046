#!/usr/bin/env bash
# Runs a command and fails if it left anything in the home folder or in /tmp
# that it made or changed, also when the command failed: a run leaves the
# machine as it found it. Only what the run's account owns is judged (nothing
# a test makes belongs to another), what cannot be read is passed over, and
# the declared download cache ($MIRELTA_CACHE, else $XDG_CACHE_HOME/mirelta)
# and the build folder are the places a run may write. It must run alone
# (RUN_SERIAL). Where other programs of the same account run beside it (a
# desktop), their files cannot be told from the run's: so it fails only under
# CI (CI set, on a machine that runs nothing else), and elsewhere lists what
# it found.
# usage: leaves_no_trace.sh COMMAND [ARGUMENT...]
set -euo pipefail
places=("$HOME" /tmp)
[ -z "${TMPDIR:-}" ] || [ "$TMPDIR" = /tmp ] || places+=("$TMPDIR")
cache=${MIRELTA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelta}
# The build folder the test runs in (where CMakeCache.txt is, up from here) is
# the run's own, wherever the checkout is (under /tmp too).
build=$PWD
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ "$build" != / ] || build=$PWD

# The mark stands in the build folder (the test's working folder), never in a
# place it judges.
mark=$(mktemp "$PWD/.leaves-no-trace.XXXXXX")
trap 'rm -f "$mark"' EXIT
# find reports what it cannot read and goes on: those reports and its status are not the run's.
owned() {
    find "${places[@]}" -xdev \( -path "$cache" -o -path "$build" \) -prune -o -user "$(id -u)" "$@" -print 2>/dev/null ||
        true
}
# Folders change whenever something is made and removed in them: a folder is
# judged by whether it is new, a file by whether it is new or changed. A
# change is told by the file's status time, which only the kernel sets, not by
# its modification time, which any program may set: a build under faketime
# leaves files dated ahead, which would otherwise look changed by every later run.
# The mark is set before the folders are listed, which takes longer than the
# kernel's clock tick for file times: a file the command writes at once is
# then dated after it, not in the same tick.
touch "$mark"
folders_before=$(owned -type d | LC_ALL=C sort -S 64M)
status=0
"$@" || status=$?
left=$( {
    LC_ALL=C comm -13 <(echo "$folders_before") <(owned -type d | LC_ALL=C sort -S 64M)
    owned ! -type d -cnewer "$mark"
} | grep . | LC_ALL=C sort -u || true)
if [ -n "$left" ]; then
    if [ -n "${CI:-}" ]; then
        echo "FAIL: the run left $(wc -l <<<"$left") path(s) it made or changed:" >&2
    else
        echo "$(wc -l <<<"$left") path(s) made or changed in ${places[*]}, by this run or by another program" \
            "of this account (under CI this fails):" >&2
    fi
    head -n 40 <<<"$left" >&2
    [ -z "${CI:-}" ] || exit 1
    exit "$status"
fi
echo "nothing made or changed in ${places[*]} (command ended with status $status)"
exit "$status"
