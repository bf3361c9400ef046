#!/usr/bin/env bash
# The README's pictures, made from the real builds that ./test.sh leaves in
# build/: the Linux window on a private X server, the Windows window under
# Wine, and the page in Debian's Chromium on a desktop and as a phone held
# upright. Each is cut to what it shows and written as a small PNG into
# docs/images/.
# usage: scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=xvfb.sh
source scripts/xvfb.sh
# shellcheck source=own-home.sh
source scripts/own-home.sh
out=docs/images
for built in build/default/qt/mirelta build/windows/win32/mirelta.exe build/web/site/index.html; do
    [ -e "$built" ] || { echo "$built is not built: ./test.sh builds it" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
# A picture in 256 colours, without the metadata that changes every run;
# with --cut, cut to what it shows (the screen around it is one colour).
small() {
    local cut=()
    if [ "$1" = --cut ]; then cut=(-trim +repage -bordercolor "#f0f0f0" -border 24); shift; fi
    convert "$1" "${cut[@]}" -strip PNG8:"$2"
    echo "$2: $(stat -c %s "$2") bytes"
}

# Linux: the window with the focus in the sign box, as it opens.
start_xvfb "$work"
(
    use_own_home "$work/linux"
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY
    export LC_ALL=C.UTF-8
    build/default/qt/mirelta >"$work/linux.log" 2>&1 &
    app=$!
    window=$(xdotool search --sync --onlyvisible --name '^1\.-Mirelta')
    sleep 1 # its first frames
    import -window "$window" "$work/linux.png"
    kill "$app"
)
stop_xvfb
small "$work/linux.png" "$out/linux-window.png"

# Windows, under Wine.
MIRELTA_WINE_SCREENSHOT=$work/windows.png MIRELTA_WINE_SCREENSHOT_DELAY=10 \
    scripts/wine-run.sh build/windows/win32/mirelta.exe
small --cut "$work/windows.png" "$out/windows-window.png"

# The page on a desktop and as a phone.
(
    cd web/tests
    NODE_PATH=$PWD:$PWD/node_modules ../../scripts/own-home.sh node screenshots.js "$PWD/../../build/web/site/index.html" "$work"
)
small --cut "$work/page-desktop.png" "$out/page-desktop.png"
small "$work/page-phone.png" "$out/page-phone.png"
