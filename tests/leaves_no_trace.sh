#!/usr/bin/env bash
# Runs a command and fails if it left anything in the home folder or in /tmp
# that was not there before, also when the command failed: a run leaves the
# machine as it found it. It must run alone (RUN_SERIAL). Where other programs
# run beside it (a desktop), their new files cannot be told from the run's: so
# it fails only under CI (CI set, on a machine that runs nothing else), and
# elsewhere lists what it found.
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
    if [ -n "${CI:-}" ]; then
        echo "FAIL: the run left $(wc -l <<<"$left") new path(s) behind:" >&2
    else
        echo "$(wc -l <<<"$left") new path(s) in ${places[*]}, from this run or from another program" \
            "(under CI this fails):" >&2
    fi
    head -n 40 <<<"$left" >&2
    [ -z "${CI:-}" ] || exit 1
    exit "$status"
fi
echo "nothing new in ${places[*]} (command ended with status $status)"
exit "$status"
