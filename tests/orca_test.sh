#!/usr/bin/env bash
# The drill with a real screen reader: Debian's Orca on a private X server,
# D-Bus session and AT-SPI bus, the keys real X keys. Checks what a blind
# pupil hears against what the window shows and tells over AT-SPI (each box's
# name, value and description): the exercise at start; each box's name and
# whole value on Tab; after a sign and "OK", the verdict box's name, the
# verdict and the answer; the new exercise after "Làm thêm", with no key; on
# the page, the end of the drill after "Kết thúc". Orca speaks through a
# speech-dispatcher of the run's own, whose one output module writes each
# utterance to a file: the machine's synthesizers and sound cards change
# nothing. Every wait has a deadline, and after each key the focus is read
# over AT-SPI, so that a lost key is reported as one.
# usage: orca_test.sh qt MIRELTA      (MIRELTA_EMULATOR runs a program built for another CPU)
#        orca_test.sh page URL        (in Debian's Chromium)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v orca >/dev/null || { echo "orca is not installed: scripts/install-deps.sh test installs it"; exit 77; }

# Orca will not start while another process of the account is named orca (it
# looks among all of them), and "orca --quit" would end that one: a screen
# reader the user listens to, or another run's. So the test runs in a PID
# namespace of its own, where its Orca sees only what the run started, and
# everything the run started ends with it. A stand-in named orca, started
# beside it, shows on every run that another Orca neither stops the test nor
# is touched by it.
if [ "${1:-}" != --own-processes ] && [ "${1:-}" != --inside ]; then
    # The X server starts out here: a server takes a display whose lock file
    # in /tmp names a process it cannot see for a stale one and removes it, and
    # inside the namespace it sees no other server's process.
    # shellcheck source=../scripts/xvfb.sh
    source "$here/../scripts/xvfb.sh"
    display_work=$(mktemp -d)
    trap 'stop_xvfb; rm -rf "$display_work"' EXIT
    start_xvfb "$display_work"
    as_user=() # a user namespace in which the account stays itself, not root
    [ "$(id -u)" -eq 0 ] || as_user=(--user --map-current-user)
    namespace=(unshare "${as_user[@]}" --pid --fork --mount-proc --kill-child)
    if ! "${namespace[@]}" true 2>/dev/null; then
        if pgrep -u "$(id -u)" -x orca >/dev/null; then
            echo "SKIP: another Orca of this account runs, and this machine gives the test no PID namespace of its own" \
                "(unshare ${as_user[*]} --pid fails), in which its Orca could start beside it"
            exit 77
        fi
        status=0
        "$0" --own-processes "$@" || status=$?
        exit "$status"
    fi
    stand_in=$(mktemp -d)
    cp "$(command -v sleep)" "$stand_in/orca"
    "$stand_in/orca" infinity &
    other_orca=$!
    trap 'kill "$other_orca" 2>/dev/null || true; wait "$other_orca" 2>/dev/null || true; rm -rf "$stand_in"
        stop_xvfb; rm -rf "$display_work"' EXIT
    status=0
    "${namespace[@]}" "$0" --own-processes "$@" || status=$?
    if ! kill -0 "$other_orca" 2>/dev/null; then
        echo "FAIL: the other process named orca did not outlive the test"
        status=1
    fi
    exit "$status"
fi
[ "$1" != --own-processes ] || shift

if [ "${1:-}" != --inside ]; then
    # shellcheck source=../scripts/own-home.sh
    source "$here/../scripts/own-home.sh"
    # shellcheck source=../scripts/session-bus.sh
    source "$here/../scripts/session-bus.sh"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # Orca's settings and caches, the browser's profile, and what the session's
    # services (the AT-SPI bus, dconf) keep, in the run's own folders.
    use_own_home "$work"
    export ORCA_TEST_WORK=$work
    status=0
    in_session_bus "$work" "$0" --inside "$@" 2>"$work/dbus.log" || status=$?
    exit "$status"
fi

client=$2 target=$3 work=$ORCA_TEST_WORK
export LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY

# until_within; its fail is replaced by one that counts and goes on.
# shellcheck source=x11_program.sh
source "$here/x11_program.sh"
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
failures=0
has_ended() { ! kill -0 "$1" 2>/dev/null; }

# The speech server: one output module, which writes what it is given to
# $work/spoken and plays nothing; no sound device is opened.
speechd=$work/speechd
mkdir -p "$speechd/modules" "$XDG_RUNTIME_DIR/speech-dispatcher"
cat >"$speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$work"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "written" "sd_generic" "written.conf"
DefaultModule written
DefaultLanguage "vi"
CONF
# Its command line is unescaped once when read: "\\n" reaches printf as "\n".
# Text reaches it in UTF-8 only for a language it lists, else in Latin-1:
# Orca 43 asks for the server's default, "vi"; Orca 48 for the locale's,
# "c" under C.UTF-8.
cat >"$speechd/modules/written.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$work/spoken'"
AddVoice "vi" "MALE1" "vi"
AddVoice "en" "MALE1" "en"
AddVoice "c" "MALE1" "c"
GenericLanguage "vi" "vi" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "c" "c" "utf-8"
CONF
: >"$work/spoken"
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" \
    --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" >"$work/speechd.out" 2>&1 &
speech_server=$!
until_within 10 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    { echo "FAIL: the speech server did not start: $(cat "$work/speechd.out")"; exit 1; }
# What Orca has said so far: what reached the speech server. (Orca's debug
# log is written through a buffer, whose last part is lost when Orca has to
# be stopped; it stays for finding faults.)
heard=$work/heard
read_heard() { cp "$work/spoken" "$heard"; }
said() { [ "$(lines_heard)" -gt "$1" ]; }
hears() { read_heard; grep -q "$@" "$heard"; }
lines_heard() { read_heard; wc -l <"$heard"; }
# Orca has said all it will for now: nothing new for two seconds.
quiet() {
    local before
    before=$(lines_heard)
    sleep 2
    [ "$(lines_heard)" = "$before" ]
}
# Everything started here ends with the test, also when Orca hangs.
orca='' app=''
end_all() {
    local pid
    for pid in $orca $app "$speech_server"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in $orca $app "$speech_server"; do
        until_within 5 has_ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    done
}
trap end_all EXIT
start_orca() {
    orca --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
    orca=$!
}
if [ "$client" = qt ]; then
    read -r -a emulator <<<"${MIRELTA_EMULATOR:-}"
    "${emulator[@]}" "$target" >"$work/app.log" 2>&1 &
    app=$!
    start_orca
else
    as_root=()
    [ "$(id -u)" -eq 0 ] && as_root=(--no-sandbox)
    # Reached from a page before it, as a pupil's link would: a tab with a
    # history stays open at "Kết thúc", and the page says the drill has ended.
    # The address as a JavaScript string, whatever it holds.
    address=$(python3 -c 'import json, sys; print(json.dumps(sys.argv[1]).replace("<", "\\u003c"))' "$target")
    printf '<!DOCTYPE html><script>onload = () => setTimeout(() => { location.href = %s; }, 200);</script>\n' \
        "$address" >"$work/before.html"
    # A Chromium in another language than the page's offers to translate it
    # (Chromium 156: a button and an alert, which --disable-features=Translate
    # no longer stops); a pupil's Chromium in Vietnamese offers nothing. That
    # alert at the page's first focus could leave Orca 43 in browse mode.
    mkdir -p "$work/profile/Default"
    echo '{"translate": {"enabled": false}}' >"$work/profile/Default/Preferences"
    chromium "${as_root[@]}" --force-renderer-accessibility --user-data-dir="$work/profile" --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --window-size=1280,800 "file://$work/before.html" >"$work/app.log" 2>&1 &
    app=$!
    # Orca starts once the page is up, its sign box telling the exercise, as
    # it starts beside the Qt window. Started with the browser or before it,
    # Orca 48 could name the page before and miss the new page's focus, and
    # Orca 43 could stay in browse mode after a focus given while the page
    # still loaded.
    page_is_up() {
        "$here/atspi_boxes.py" '1.-Mirelta (Toán 6)' 2>/dev/null | grep -q $'^Giải: dấu so sánh\t[^\t]*\t.'
    }
    until_within 30 page_is_up || { echo "FAIL: the page did not come up: $(cat "$work/app.log")"; exit 1; }
    start_orca
fi
window=
find_window() { window=$(xdotool search --onlyvisible --name '^1\.-Mirelta' 2>/dev/null | head -n 1 || true); [ -n "$window" ]; }
until_within 10 find_window || { echo "FAIL: no window: $(cat "$work/app.log")"; exit 1; }
# Orca comes up and greets: then the window gets the focus, and Orca reads it.
until_within 30 said 0 || { echo "FAIL: Orca said nothing: $(tail -n 5 "$work/orca.out")"; exit 1; }
xdotool windowfocus "$window"
until_within 30 hears -F 'So sánh hai phân số:' || true
until_within 10 quiet || true
# What the window shows, over AT-SPI.
read_boxes_into() { "$here/atspi_boxes.py" '1.-Mirelta (Toán 6)' >"$1" 2>"$work/atspi.log"; }
read_boxes() {
    until_within 10 read_boxes_into "$work/$1.boxes" || {
        echo "FAIL: the window is not to be read over AT-SPI: $(cat "$work/atspi.log")"
        exit 1
    }
}
focus() { "$here/atspi_boxes.py" --focus '1.-Mirelta (Toán 6)' 2>/dev/null || true; }
focus_is() { [ "$(focus)" = "$1" ]; }
focus_left() { [ "$(focus)" != "$1" ]; }
value() { grep "^$2	" "$work/$1.boxes" | cut -f2; }
description() { grep "^$2	" "$work/$1.boxes" | cut -f3; }
# Each key, then what it must do: Tab and shift+Tab move the focus, and Orca
# says something of where it went; every key is followed until Orca is quiet.
keys() {
    local key before lines
    for key in "$@"; do
        before=$(focus) lines=$(lines_heard)
        xdotool key "$key"
        case $key in
        Tab | shift+Tab)
            until_within 10 focus_left "$before" ||
                fail "after $key the focus stayed on \"$before\": the key was lost"
            ;;
        esac
        until_within 10 said "$lines" || fail "after $key (on \"$before\") Orca said nothing"
        until_within 10 quiet || true
    done
}
read_boxes start
# From the sign box round to the question row's first two boxes and back; a
# sign; back to "OK" and press it; on to "Làm thêm" and press it.
keys Tab Tab Tab shift+Tab shift+Tab shift+Tab
xdotool type '<'
until_within 10 focus_is 'Giải: dấu so sánh' || fail "the sign was typed into \"$(focus)\""
until_within 10 quiet || true
keys shift+Tab shift+Tab shift+Tab shift+Tab Return
read_boxes ok
keys Tab Tab Return
read_boxes again
if [ "$client" = page ]; then
    keys shift+Tab shift+Tab Return # "Kết thúc"
    until_within 10 hears -xF 'Em đã kết thúc bài luyện tập.' || true
    xdotool search --onlyvisible --name '^1\.-Mirelta' >/dev/null 2>&1 || echo "(the browser closed the page)"
fi
# Its log is whole once it has ended: asked to quit, else told to end.
orca --quit >/dev/null 2>&1 || true
until_within 10 has_ended "$orca" || true
end_all
read_heard
echo "Orca said:"
sed 's/^/  /' "$heard"
[ -s "$heard" ] || fail "nothing reached the speech server"

# The sign box tells the exercise, the verdict box the answer.
first=$(description start 'Giải: dấu so sánh')
again=$(description again 'Giải: dấu so sánh')
answer=$(description ok 'Kết luận')
if [ -z "$first" ] || [ -z "$again" ]; then fail "the sign box tells no exercise over AT-SPI"; fi
[ -n "$answer" ] || fail 'after "OK" the verdict box tells no answer over AT-SPI'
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
if [ -z "$verdict" ] || ! grep -qE "(^| )$verdict( selected)?\.?\$" "$heard"; then
    fail "the verdict \"$verdict\" was not heard"
fi
# Leaving a box is not news: its dropped selection is not announced.
if grep -qF 'Text unselected.' "$heard"; then fail "Orca said \"Text unselected.\" on leaving a box"; fi
# "OK" as a button named OK: Orca 43 says "OK push button", Orca 48 "OK button".
sed -n '/^OK \(push \)\{0,1\}button/,$p' "$heard" | grep -qF 'Kết luận' || fail 'after "OK" the verdict box was not named'
grep -qF "$answer" "$heard" || fail "after \"OK\" the answer \"$answer\" was not heard"
if [ "$client" = page ]; then
    grep -qxF 'Em đã kết thúc bài luyện tập.' "$heard" || fail 'the end of the drill was not heard'
fi
[ "$again" != "$first" ] || fail "\"Làm thêm\" showed the same exercise"
grep -qxF "$again" "$heard" || fail "after \"Làm thêm\" Orca did not say \"$again\""
echo "$failures failure(s)"
[ "$failures" -eq 0 ]
