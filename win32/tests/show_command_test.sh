#!/usr/bin/env bash
# The README's command for looking at the Windows program, run as the README
# gives it from the source folder: with no desktop it says so in a sentence;
# on the desktop it is given (here an X server of the test's own standing for
# the user's, with no window manager) it shows the window there among the
# display's windows, not on a Wine desktop or a server of its own, and it ends
# once the window is closed with Alt+F4, leaving no Wine process behind.
# usage: show_command_test.sh SOURCE-DIR MIRELTA-EXE
set -euo pipefail
source_dir=$1 exe=$2
# shellcheck source=../../scripts/xvfb.sh
source "$source_dir/scripts/xvfb.sh"
# shellcheck source=../../tests/x11_program.sh
source "$source_dir/tests/x11_program.sh"
start_x11_test

# The line of the README's "On Windows" block that shows the program.
command=$(awk '/^## On Windows/ {part = 1} part && /^```sh/ {block = 1; next} block && /^```/ {exit}
    block && /mirelta\.exe/ && !/cmake/ {print; exit}' "$source_dir/README.md")
[ -n "$command" ] || fail "the README's part \"On Windows\" gives no command that shows mirelta.exe"
echo "the README's command: $command"
named=$(awk '{print $NF}' <<<"$command")
if [ "$(realpath -m "$source_dir/$named")" != "$(realpath "$exe")" ]; then
    command=${command%"$named"}$exe
    echo "(this build's program in place of $named: $command)"
fi
# The command's processes, Wine's server among them, carry a mark in their
# environment that no other process has: only they are judged, never the
# Wine programs the user or another test runs beside it.
mark=MIRELTA_SHOW_COMMAND_TEST=$$.$RANDOM.$SECONDS
shows() { (cd "$source_dir" && exec env "$mark" bash -c "$command"); }
its_processes() { grep -lsaF -- "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | LC_ALL=C sort || true; }

# No desktop: one sentence, before Wine is started.
status=0
(unset DISPLAY WAYLAND_DISPLAY && shows) >"$work/no-display.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "with no display the command succeeded"
grep -q 'DISPLAY is not set' "$work/no-display.log" || fail "with no display it did not say why: $(cat "$work/no-display.log")"
echo "with no display: status $status, \"$(cat "$work/no-display.log")\""

start_xvfb "$work" 1280x800x24 || fail "no X server"
shows >"$work/shown.log" 2>&1 &
app=$! # the command, stopped at exit if it has not ended
window=
find_window() { window=$(xdotool search --onlyvisible --name '^1\.-Mirelta' 2>/dev/null | head -n 1); [ -n "$window" ]; }
until_within 90 find_window || fail "no window on the display it was given: $(tail -n 5 "$work/shown.log")"
echo "the window $window shown on $DISPLAY, by $(its_processes | wc -l) processes of the command's"
[ -n "$(its_processes)" ] || fail "the command's processes cannot be told from others"
xwininfo -root -children | grep -qF "$(printf '0x%x' "$window")" ||
    fail "the window is not one of the display's own, but inside another"
if xdotool search --name 'Wine desktop' >/dev/null 2>&1; then fail "the window is on a Wine desktop"; fi

# Closed as a pupil closes it: Alt+F4 in the window.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers alt+F4
ended() { ! kill -0 "$app" 2>/dev/null; }
until_within 30 ended || fail "the command did not end once the window was closed"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the command ended with status $status: $(tail -n 5 "$work/shown.log")"
none_left() { [ -z "$(its_processes)" ]; }
until_within 10 none_left || fail "the command's processes were left running: $(its_processes | xargs -r ps -o pid=,comm= -p)"
echo "closed with Alt+F4: the command ended with status 0, and no Wine process is left"
