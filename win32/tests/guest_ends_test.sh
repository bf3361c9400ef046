#!/usr/bin/env bash
# The guest that runs the 32-bit build's tests ends with the script that
# started it, also when that fails: at its deadline, and when the script is
# stopped while the guest boots. Each time nothing of it is left running, and
# its folder is gone.
# usage: guest_ends_test.sh SOURCE-DIR BUILD-DIR
set -euo pipefail
source_dir=$1 build_dir=$2
guest=$source_dir/scripts/wine32-guest.sh
# shellcheck source=../../tests/x11_program.sh
source "$source_dir/tests/x11_program.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
failed() { echo "FAIL: $*"; failures=$((failures + 1)); }

# ended HOW LOG: the guest's folder, named in LOG, is gone, and no process names it.
ended() {
    local folder
    folder=$(sed -n 's/.*its console: \(.*\)\/console\.log$/\1/p' "$2")
    if [ -z "$folder" ]; then failed "$1: the guest never booted: $(tail -n 5 "$2")"; return; fi
    if pgrep -f -- "$folder" >/dev/null; then failed "$1: a process of the guest still runs: $(pgrep -af -- "$folder")"; fi
    if [ -e "$folder" ]; then failed "$1: the guest's folder $folder is left"; fi
    echo "ok    $1: nothing of the guest is left"
}

# The guest boots, or the script has ended without it.
booting() { grep -q 'its console:' "$work/stopped.log" || ! kill -0 "$script" 2>/dev/null; }

status=0
MIRELTA_GUEST_DEADLINE=20 "$guest" "$source_dir" "$build_dir" >"$work/deadline.log" 2>&1 || status=$?
if [ "$status" = 77 ]; then
    echo "SKIPPED: no guest can run here: $(tail -n 1 "$work/deadline.log")"
    exit 77
fi
grep -q 'still running after 20 s' "$work/deadline.log" || failed "at the deadline it said: $(tail -n 3 "$work/deadline.log")"
[ "$status" = 1 ] || failed "at the deadline the script ended with $status, not 1"
ended "at the deadline" "$work/deadline.log"

"$guest" "$source_dir" "$build_dir" >"$work/stopped.log" 2>&1 &
script=$!
if until_within 600 booting; then
    kill -TERM "$script"
    status=0
    wait "$script" || status=$?
    [ "$status" != 0 ] || failed "stopped, the script ended with 0"
    ended "stopped while booting" "$work/stopped.log"
else
    kill -TERM "$script" 2>/dev/null || true
    wait "$script" 2>/dev/null || true
    failed "the guest did not begin to boot: $(tail -n 5 "$work/stopped.log")"
fi
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
