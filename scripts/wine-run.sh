#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests need it (scripts/wine-show.sh
# shows one on the desktop): a prefix of its own
# (see wine.sh for its settings), WINEDEBUG=-all, a private Xvfb, and its
# wineserver stopped at the end. The program's exit status is passed on.
# A program that exits with 75 says that Wine's desktop never showed its
# window (now and then the desktop comes up empty; restarting the prefix's
# wineserver cures it): it is run once more.
# usage: wine-run.sh PROGRAM [ARGUMENT...]
#   MIRELTA_WINE_SCREENSHOT=F  instead of waiting for the program: a PNG of the screen a few
#                              seconds after it starts (MIRELTA_WINE_SCREENSHOT_DELAY, 4
#                              unless given), then the program is stopped
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine.sh
source "$here/wine.sh"
start_wine_session private

if [ -n "${MIRELTA_WINE_SCREENSHOT:-}" ]; then
    wine "$@" &
    sleep "${MIRELTA_WINE_SCREENSHOT_DELAY:-4}"
    import -window root "$MIRELTA_WINE_SCREENSHOT"
    exit 0
fi

status=0
wine "$@" || status=$?
if [ "$status" = 75 ]; then
    echo "wine-run.sh: the program's window never showed; restarting Wine and running it again" >&2
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    status=0
    wine "$@" || status=$?
fi
exit "$status"
