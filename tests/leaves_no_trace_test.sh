#!/usr/bin/env bash
# What leaves_no_trace.sh judges, as CI runs it: a file the command makes at
# once, or changes, is found; a file dated ahead by an earlier build (a build
# under faketime) and left alone is not.
# usage: leaves_no_trace_test.sh
set -euo pipefail
judge=$(cd "$(dirname "$0")" && pwd)/leaves_no_trace.sh
place=$(mktemp -d) work=$(mktemp -d)
trap 'rm -rf "$place" "$work"' EXIT
touch -d '+366 days' "$place/dated-ahead"
failures=0
# case EXPECTED COMMAND...: EXPECTED is "left" or "clean".
case_of() {
    local expected=$1 status=0
    shift
    (cd "$work" && CI=true "$judge" "$@") >/dev/null 2>&1 || status=$?
    case $expected/$status in
    clean/0 | left/1) echo "ok    $expected: $*" ;;
    *) echo "FAIL: $expected expected, judged with status $status: $*"; failures=$((failures + 1)) ;;
    esac
}
case_of clean true
case_of left touch "$place/made-at-once"
case_of left chmod 600 "$place/dated-ahead"
case_of left mkdir "$place/a-folder"
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
