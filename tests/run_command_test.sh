#!/usr/bin/env bash
# The README's first command, as a new user runs it: in a fresh clone of the
# repository, with no locale set, on a display of its own. It must build the
# program and show its window; the window is then closed as a frame's close
# button would, and the program must end cleanly.
# usage: run_command_test.sh SOURCE-DIR CLOSE-HELPER
set -euo pipefail
source_dir=$1 close_helper=$2
# shellcheck source=../scripts/xvfb.sh
source "$source_dir/scripts/xvfb.sh"
# shellcheck source=x11_program.sh
source "$source_dir/tests/x11_program.sh"

start_x11_test

# The first line of the README's first shell block.
command=$(awk '/^```sh/ {inside = 1; next} inside {print; exit}' "$source_dir/README.md")
[ -n "$command" ] || fail "README.md opens with no shell command"
echo "the README's run command: $command"

if ! git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    echo "SKIP: $source_dir is not a git repository, so there is nothing to clone"
    exit 77
fi
git clone -q "$source_dir" "$work/clone" || fail "cannot clone $source_dir"

# With no display (over ssh, say), one plain sentence and a failure, before building.
status=0
(
    cd "$work/clone"
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    exec bash -c "$command"
) >"$work/no-display.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "with no display the run command succeeded"
[ "$(wc -l <"$work/no-display.log")" = 1 ] || fail "with no display it said more than a sentence: $(cat "$work/no-display.log")"
grep -q 'DISPLAY is not set' "$work/no-display.log" || fail "with no display it did not say why: $(cat "$work/no-display.log")"
[ ! -e "$work/clone/build" ] || fail "with no display it went on to build"
echo "with no display: status $status, \"$(cat "$work/no-display.log")\""
start_xvfb "$work" || fail "no X server"
export XDG_RUNTIME_DIR=$work
(
    cd "$work/clone"
    unset LANG LC_ALL LANGUAGE QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY
    exec bash -c "$command"
) >"$work/run.log" 2>&1 &
app=$!
app_log=$work/run.log

# The build comes first: allow it its time.
window=
for _ in $(seq 1800); do
    window=$(xdotool search --onlyvisible --name '^1\.-Mirelta' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "the run command ended without showing the window: $(tail -n 30 "$work/run.log")"
    sleep 0.2
done
[ -n "$window" ] || fail "no window after six minutes: $(tail -n 30 "$work/run.log")"
echo "the window appeared: $(xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' ')"

"$close_helper" "$window"
wait_for_exit "the close request"
