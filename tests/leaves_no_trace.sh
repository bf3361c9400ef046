#!/usr/bin/env bash
# Runs a command and fails if it left anything in the home folder or in /tmp
# that was not there before, also when the command failed: a run leaves the
# machine as it found it.
# usage: leaves_no_trace.sh COMMAND [ARGUMENT...]
set -euo pipefail
places=("$HOME" "${TMPDIR:-/tmp}")
[ "${places[1]}" = /tmp ] || places+=(/tmp)
# Sorted in memory: a sort that spilled to /tmp would see its own files.
snapshot() { find "${places[@]}" -xdev 2>/dev/null | LC_ALL=C sort -S 256M; }

before=$(snapshot)
status=0
"$@" || status=$?
after=$(snapshot)
left=$(LC_ALL=C comm -13 <(echo "$before") <(echo "$after"))
if [ -n "$left" ]; then
    echo "FAIL: the run left $(wc -l <<<"$left") new path(s) behind:" >&2
    head -n 40 <<<"$left" >&2
    exit 1
fi
echo "nothing new in ${places[*]} (command ended with status $status)"
exit "$status"
