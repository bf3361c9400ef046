#!/usr/bin/env bash
# The Qt window with a real screen reader: Debian's Orca on a private X server,
# D-Bus session and AT-SPI bus, its speech read from its debug log. Checks what
# a blind pupil hears, with the exercise's numbers read from the window over
# AT-SPI: the exercise at start; each box's name and whole value on Tab; the
# verdict after a sign and "OK"; the new exercise after "Làm thêm", with no key.
# usage: orca_qt_test.sh MIRELTA
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v orca >/dev/null || { echo "orca is not installed: scripts/install-deps.sh test installs it"; exit 77; }

if [ "${1:-}" != --inside ]; then
    source "$here/../scripts/xvfb.sh"
    work=$(mktemp -d)
    trap 'stop_xvfb; rm -rf "$work"' EXIT
    start_xvfb "$work"
    export ORCA_TEST_WORK=$work
    dbus-run-session -- "$0" --inside "$program" 2>"$work/dbus.log"
    exit $?
fi

program=$2 work=$ORCA_TEST_WORK
export LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY
# Orca's settings and caches in the run's own folders.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
failures=0
"$program" >"$work/app.log" 2>&1 &
app=$!
orca --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca=$!
trap 'kill "$app" "$orca" 2>/dev/null || true' EXIT
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^1\.-Mirelta' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window: $(cat "$work/app.log")"; exit 1; }
sleep 6 # Orca comes up and reads the window
xdotool windowfocus "$window"
sleep 3
# What the window shows, over AT-SPI.
"$here/atspi_boxes.py" '1.-Mirelta (Toán 6)' >"$work/start.boxes"
value() { grep "^$2	" "$work/$1.boxes" | cut -f2; }
# From the sign box, round to the question row's first two boxes and back.
mark() { echo "MARK $1" >>"$work/marks"; }
for key in Tab Tab Tab shift+Tab shift+Tab shift+Tab; do
    xdotool key "$key"
    sleep 2
done
xdotool type '<'
sleep 1
xdotool mousemove --window "$window" 474 226 click 1 # "OK"
sleep 4
"$here/atspi_boxes.py" '1.-Mirelta (Toán 6)' >"$work/ok.boxes"
xdotool mousemove --window "$window" 750 353 click 1 # "Làm thêm"
sleep 4
"$here/atspi_boxes.py" '1.-Mirelta (Toán 6)' >"$work/again.boxes"
# Its log is whole once it has ended: asked to quit, else told to end.
orca --quit >/dev/null 2>&1 || kill -TERM "$orca"
for _ in $(seq 100); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
kill -TERM "$orca" 2>/dev/null && sleep 2 && kill -KILL "$orca" 2>/dev/null || true
kill "$app" 2>/dev/null || true

heard=$work/heard
sed -n "s/.*SPEECH OUTPUT: '\([^']*\)'.*/\1/p" "$work/orca.log" >"$heard"
echo "Orca said:"
sed 's/^/  /' "$heard"

spoken() { # a number as it is heard
    case $1 in -*) echo "âm ${1#-}" ;; *) echo "$1" ;; esac
}
exercise() { # the exercise as the question row of a reading shows it
    local a b c d
    a=$(value "$1" 'Đề bài: tử số phân số thứ nhất') b=$(value "$1" 'Đề bài: mẫu số phân số thứ nhất')
    c=$(value "$1" 'Đề bài: tử số phân số thứ hai') d=$(value "$1" 'Đề bài: mẫu số phân số thứ hai')
    echo "So sánh hai phân số: $(spoken "$a") phần $(spoken "$b") và $(spoken "$c") phần $(spoken "$d")."
}
first=$(exercise start)
again=$(exercise again)
# Before the first key, the exercise.
before_keys=$(sed -n '1,/^tab $/p' "$heard")
grep -qxF "$first" <<<"$before_keys" || fail "at start Orca did not say \"$first\""
# Each box's name, and its value whole: never the value less its last character.
said_as_value() { grep -qxE -e "$1" -e "$1 selected\." "$heard"; } # the value alone, or selected as Tab selects it
for box in 'Đề bài: tử số phân số thứ nhất' 'Đề bài: mẫu số phân số thứ nhất'; do
    v=$(value start "$box")
    grep -qF "$box" "$heard" || fail "the box \"$box\" was not named"
    said_as_value "$v" || fail "the value $v of \"$box\" was not heard"
    if [ ${#v} -gt 1 ] && said_as_value "${v%?}"; then fail "the value $v of \"$box\" was heard cut to ${v%?}"; fi
done
# The verdict after "OK", and the new exercise after "Làm thêm" with no key pressed.
verdict=$(value ok 'Kết luận')
[ -n "$verdict" ] && grep -qxF "$verdict" "$heard" || fail "the verdict \"$verdict\" was not heard"
[ "$again" != "$first" ] || fail "\"Làm thêm\" showed the same exercise"
tail -n 3 "$heard" | grep -qxF "$again" || fail "after \"Làm thêm\" Orca did not say \"$again\""
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
