# shellcheck shell=bash
# A private X server for a script: source this file, then
#   start_xvfb WORK-DIR [SCREEN]   starts Xvfb (1280x800x24 unless SCREEN is given),
#                                  waits until it answers, and exports DISPLAY
#   stop_xvfb                      stops it and waits for it to go, so that the next
#                                  server cannot meet this one's socket on the same display
# The caller's EXIT trap should call stop_xvfb.
# Clients reach the server by Linux's abstract socket alone: no socket, and no
# /tmp/.X11-unix, is left behind in /tmp.

start_xvfb() {
    local work=$1 screen=${2:-1280x800x24}
    exec {xvfb_fd}>"$work/display"
    Xvfb -displayfd "$xvfb_fd" -screen 0 "$screen" -nolisten tcp -nolisten unix >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    exec {xvfb_fd}>&-
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "Xvfb on $DISPLAY does not answer: $(cat "$work/xvfb.log")" >&2
    return 1
}

stop_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    fi
    return 0
}
