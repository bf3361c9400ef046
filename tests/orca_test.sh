#!/usr/bin/env bash
# The drill with a real screen reader: Debian's Orca on a private X server,
# D-Bus session and AT-SPI bus, its speech read from its debug log, the keys
# real X keys. Checks what a blind pupil hears, with the exercise's numbers
# read from the window over AT-SPI: the exercise at start; each box's name
# and whole value on Tab; after a sign and "OK", the verdict box's name, the
# verdict and the answer; the new exercise after "Làm thêm", with no key; on
# the page, the end of the drill after "Kết thúc".
# usage: orca_test.sh qt MIRELTA      (MIRELTA_EMULATOR runs a program built for another CPU)
#        orca_test.sh page URL        (in Debian's Chromium)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v orca >/dev/null || { echo "orca is not installed: scripts/install-deps.sh test installs it"; exit 77; }

if [ "${1:-}" != --inside ]; then
    source "$here/../scripts/xvfb.sh"
    source "$here/../scripts/own-home.sh"
    work=$(mktemp -d)
    trap 'stop_xvfb; rm -rf "$work"' EXIT
    start_xvfb "$work"
    # Orca's settings and caches, the browser's profile, and what the session's
    # services (the AT-SPI bus, dconf) keep, in the run's own folders.
    use_own_home "$work"
    export ORCA_TEST_WORK=$work
    dbus-run-session -- "$0" --inside "$@" 2>"$work/dbus.log"
    exit $?
fi

client=$2 target=$3 work=$ORCA_TEST_WORK
export LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
failures=0
if [ "$client" = qt ]; then
    read -r -a emulator <<<"${MIRELTA_EMULATOR:-}"
    "${emulator[@]}" "$target" >"$work/app.log" 2>&1 &
else
    as_root=()
    [ "$(id -u)" -eq 0 ] && as_root=(--no-sandbox)
    # Reached from a page before it, as a pupil's link would: a tab with a
    # history stays open at "Kết thúc", and the page says the drill has ended.
    printf '<!DOCTYPE html><script>onload = () => setTimeout(() => { location.href = %s; }, 200);</script>\n' \
        "'$target'" >"$work/before.html"
    chromium "${as_root[@]}" --force-renderer-accessibility --user-data-dir="$work/profile" --no-first-run \
        --disable-features=Translate --disable-background-networking --disable-component-update --disable-sync \
        --window-size=1280,800 "file://$work/before.html" >"$work/app.log" 2>&1 &
fi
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
read_boxes() {
    for _ in $(seq 20); do
        "$here/atspi_boxes.py" '1.-Mirelta (Toán 6)' >"$work/$1.boxes" 2>"$work/atspi.log" && return 0
        sleep 0.5
    done
    echo "FAIL: the window is not to be read over AT-SPI: $(cat "$work/atspi.log")"
    exit 1
}
value() { grep "^$2	" "$work/$1.boxes" | cut -f2; }
keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 2
    done
}
read_boxes start
# From the sign box round to the question row's first two boxes and back; a
# sign; back to "OK" and press it; on to "Làm thêm" and press it.
keys Tab Tab Tab shift+Tab shift+Tab shift+Tab
xdotool type '<'
keys shift+Tab shift+Tab shift+Tab shift+Tab Return
read_boxes ok
keys Tab Tab Return
read_boxes again
if [ "$client" = page ]; then
    keys shift+Tab shift+Tab Return # "Kết thúc"
    sleep 2
    xdotool search --onlyvisible --name '^1\.-Mirelta' >/dev/null 2>&1 || echo "(the browser closed the page)"
fi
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
# Before the first key (Tab goes to the answer row's sign box), the exercise.
before_keys=$(sed -n '1,/^Đáp án: dấu so sánh/p' "$heard")
grep -qxF "$first" <<<"$before_keys" || fail "at start Orca did not say \"$first\""
# Each box's name, and its value whole: never the value less its last character.
# A value said alone or ending what is said of its box, selected as Tab selects it.
said_as_value() { grep -qE "(^| )$1( selected\.)?\$" "$heard"; }
for box in 'Đề bài: tử số phân số thứ nhất' 'Đề bài: mẫu số phân số thứ nhất'; do
    v=$(value start "$box")
    grep -qF "$box" "$heard" || fail "the box \"$box\" was not named"
    said_as_value "$v" || fail "the value $v of \"$box\" was not heard"
    if [ ${#v} -gt 1 ] && said_as_value "${v%?}"; then fail "the value $v of \"$box\" was heard cut to ${v%?}"; fi
done
# The verdict box named after "OK", its verdict and the answer, and the new
# exercise after "Làm thêm" with no key pressed.
verdict=$(value ok 'Kết luận')
[ -n "$verdict" ] && grep -qE "(^| )$verdict( selected)?\.?\$" "$heard" || fail "the verdict \"$verdict\" was not heard"
# Leaving a box is not news: its dropped selection is not announced.
if grep -qF 'Text unselected.' "$heard"; then fail "Orca said \"Text unselected.\" on leaving a box"; fi
sed -n '/^OK push button/,$p' "$heard" | grep -qF 'Kết luận' || fail 'after "OK" the verdict box was not named'
a=$(value ok 'Đáp án: tử số phân số thứ nhất') b=$(value ok 'Đáp án: mẫu số phân số thứ nhất')
c=$(value ok 'Đáp án: tử số phân số thứ hai') d=$(value ok 'Đáp án: mẫu số phân số thứ hai')
sign=$(value ok 'Đáp án: dấu so sánh')
case $sign in '>') relation='lớn hơn' ;; '<') relation='nhỏ hơn' ;; *) relation='bằng' ;; esac
answer="$(spoken "$a") phần $(spoken "$b") $relation $(spoken "$c") phần $(spoken "$d")."
answer="${answer/#âm/Âm}"
grep -qF "$answer" "$heard" || fail "after \"OK\" the answer \"$answer\" was not heard"
if [ "$client" = page ]; then
    grep -qxF 'Em đã kết thúc bài luyện tập.' "$heard" || fail 'the end of the drill was not heard'
fi
[ "$again" != "$first" ] || fail "\"Làm thêm\" showed the same exercise"
grep -qxF "$again" "$heard" || fail "after \"Làm thêm\" Orca did not say \"$again\""
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
