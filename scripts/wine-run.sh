#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests need it: a prefix of its own
# (a copy of a ready one, never the default prefix), WINEDEBUG=-all, a private
# Xvfb, a Wine virtual desktop (so that closed windows end at once and frames
# are drawn as on Windows), and its wineserver stopped at the end. The
# program's exit status is passed on.
# usage: wine-run.sh PROGRAM [ARGUMENT...]
# Environment:
#   MIRELTA_WINE_DPI=144       the prefix's pixel density (96 unless given)
#   MIRELTA_WINE_THEME=off     visual styles off (Wine's own theme is on unless given)
#   MIRELTA_WINE_SCREENSHOT=F  instead of waiting for the program: a PNG of the screen a few
#                              seconds after it starts (MIRELTA_WINE_SCREENSHOT_DELAY, 4
#                              unless given), then the program is stopped
#   MIRELTA_WINE_TEMPLATE=DIR  where the ready prefix is kept (default: wine-template
#                              in the build folder, made on first use)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

build_root() {
    local dir=$PWD
    while [ "$dir" != / ]; do
        [ -f "$dir/CMakeCache.txt" ] && { echo "$dir"; return; }
        dir=$(dirname "$dir")
    done
    echo "${TMPDIR:-/tmp}/mirelta-wine-$(id -u)"
}
template=${MIRELTA_WINE_TEMPLATE:-$(build_root)/wine-template}
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="

# The ready prefix: made once, under a lock, for every run to copy.
mkdir -p "$(dirname "$template")"
(
    flock 9
    if [ ! -f "$template/.ready" ]; then
        rm -rf "$template"
        WINEPREFIX=$template DISPLAY= wineboot -i >/dev/null 2>&1
        WINEPREFIX=$template wineserver -w
        touch "$template/.ready"
    fi
) 9>"$template.lock"

work=$(mktemp -d)
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
cp -a "$template" "$work/prefix"
export WINEPREFIX=$work/prefix

# Written before the prefix's server starts, which reads them once.
dpi=${MIRELTA_WINE_DPI:-96}
{
    printf '\n[Control Panel\\\\Desktop]\n"LogPixels"=dword:%08x\n' "$dpi"
    printf '\n[Software\\\\Wine\\\\Explorer]\n"Desktop"="Default"\n'
    printf '\n[Software\\\\Wine\\\\Explorer\\\\Desktops]\n"Default"="1920x1080"\n'
    if [ "${MIRELTA_WINE_THEME:-on}" = off ]; then
        printf '\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\ThemeManager]\n"ThemeActive"="0"\n'
    fi
} >>"$WINEPREFIX/user.reg"

start_xvfb "$work" 1920x1080x24
export XDG_RUNTIME_DIR=$work

if [ -n "${MIRELTA_WINE_SCREENSHOT:-}" ]; then
    wine "$@" &
    sleep "${MIRELTA_WINE_SCREENSHOT_DELAY:-4}"
    import -window root "$MIRELTA_WINE_SCREENSHOT"
    exit 0
fi

status=0
wine "$@" || status=$?
exit "$status"
