# shellcheck shell=bash disable=SC2154 # $app_log is set by the caller
# What the tests of the program on an X server share: source this file (after
# scripts/xvfb.sh), then
#   start_x11_test       a temporary folder $work, removed at exit with the X
#                        server and the program (in $app) stopped
# and with $app the program's process and $app_log its output,
#   wait_for_exit WHAT   waits up to 10 s for the program to end after WHAT, and
#                        fails unless it ended, with status 0
#   fail MESSAGE         says why the test failed, and ends it
#   until_within SECONDS COMMAND...
#                        COMMAND again every tenth of a second until it
#                        succeeds, or fails when the seconds are up

fail() { echo "FAIL: $*" >&2; exit 1; }

until_within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

start_x11_test() {
    work=$(mktemp -d)
    trap end_x11_test EXIT
}

end_x11_test() {
    if [ -n "${app:-}" ]; then kill "$app" 2>/dev/null || true; fi
    stop_xvfb
    rm -rf "$work"
}

wait_for_exit() {
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "mirelta still running after $1"
    local status=0
    wait "$app" || status=$?
    app=
    [ "$status" -eq 0 ] || fail "mirelta ended with status $status after $1: $(tail -n 40 "$app_log")"
    echo "ended with status 0 after $1"
}
