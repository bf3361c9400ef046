#!/usr/bin/env bash
# Starts the built program on its own Xvfb server and uses it as a pupil would.
# usage: x11_smoke_test.sh MIRELTA CLOSE-HELPER SCENARIO
#   close-button  the window opens with its caption and ends on the frame's close request
#   pupil         a sign typed with real keys, "OK" and then "Kết thúc" clicked with the mouse
# MIRELTA_EMULATOR runs both programs where they were built for another CPU.
set -euo pipefail
program=$1 close_helper=$2 scenario=$3
read -r -a emulator <<<"${MIRELTA_EMULATOR:-}"
# shellcheck source=../scripts/xvfb.sh
source "$(dirname "$0")/../scripts/xvfb.sh"
# shellcheck source=x11_program.sh
source "$(dirname "$0")/x11_program.sh"
# xprop prints the caption's UTF-8 bytes as escapes unless the locale is UTF-8.
export LC_ALL=C.UTF-8

start_x11_test

start_xvfb "$work" || { echo "FAIL: no X server" >&2; exit 1; }
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work
app_log=$work/app.log


# Starts the program and finds its window; 2 when the program could not reach
# the X server at all.
launch() {
    "${emulator[@]}" "$program" >"$work/app.log" 2>&1 &
    app=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^1\.-Mirelta' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && return 0
        if ! kill -0 "$app" 2>/dev/null; then
            grep -q 'could not connect to display' "$work/app.log" && return 2
            fail "mirelta ended before showing its window: $(cat "$work/app.log")"
        fi
        sleep 0.1
    done
    return 0
}
# Now and then, on a loaded machine, a new Xvfb that has just answered
# xdpyinfo turns the next client away: say so, and start it once more.
launched=0
launch || launched=$?
if [ "$launched" = 2 ]; then
    echo "the X server on $DISPLAY turned mirelta away; its log: $(cat "$work/xvfb.log")" >&2
    wait "$app" 2>/dev/null || true
    stop_xvfb
    start_xvfb "$work" || fail "no X server"
    launch || fail "mirelta could not reach the X server twice: $(cat "$work/app.log")"
fi
[ -n "$window" ] || fail "no visible window titled 1.-Mirelta"

caption=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$caption" = "1.-Mirelta (Toán 6)" ] || fail "caption is '$caption'"
grep -q 'Map State: IsViewable' <<<"$(xwininfo -id "$window")" || fail "window not viewable"
read -r left top < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
echo "window $window at $left,$top: '$caption'"

# With MIRELTA_SCREENSHOTS set to a folder, the pupil scenario leaves its screens there.
shot() { [ -z "${MIRELTA_SCREENSHOTS:-}" ] || import -window root "$MIRELTA_SCREENSHOTS/$1.png"; }

click_at() { # a point in window coordinates
    xdotool mousemove --sync $((left + $1)) $((top + $2)) click 1
}

case $scenario in
close-button)
    "${emulator[@]}" "$close_helper" "$window"
    wait_for_exit "the close request"
    ;;
pupil)
    # The sign box has the caret from the start: type straight into it.
    xdotool key --delay 50 less
    sleep 0.3
    shot typed
    click_at $((438 + 36)) $((210 + 16)) # "OK"
    sleep 0.5
    kill -0 "$app" 2>/dev/null || fail "mirelta ended after OK: $(cat "$work/app.log")"
    echo "still running after OK"
    shot answered
    click_at $((686 + 64)) $((334 + 19)) # "Làm thêm"
    sleep 0.3
    shot new-exercise
    xdotool key --delay 50 greater
    click_at $((438 + 36)) $((210 + 16))
    sleep 0.3
    shot answered-again
    kill -0 "$app" 2>/dev/null || fail "mirelta ended after a second OK"
    click_at $((846 + 52)) $((333 + 20)) # "Kết thúc"
    wait_for_exit "Kết thúc"
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac
