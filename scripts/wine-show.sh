#!/usr/bin/env bash
# Shows a Windows program on this desktop under Wine: its window on the
# display it is given ($DISPLAY), among the desktop's other windows, framed by
# its window manager. Wine runs in a prefix of its own made in a temporary
# folder, with a home of its own, so that nothing is kept in the home folder;
# the settings are wine.sh's (MIRELTA_WINE_DPI, MIRELTA_WINE_THEME,
# MIRELTA_WINE_FONTS). It ends when the program does (its window closed), and
# passes on the program's exit status; the prefix and Wine's server go with it.
# usage: wine-show.sh PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
    echo "wine-show.sh shows the window on a desktop and this session has none (DISPLAY is not set): run it in a terminal on the desktop, or over ssh -X." >&2
    exit 1
fi
[ -f "$1" ] || { echo "wine-show.sh: there is no $1 (cmake --preset windows && cmake --build --preset windows builds it)" >&2; exit 1; }
command -v wine >/dev/null || { echo "wine-show.sh: Wine is not installed: scripts/install-deps.sh test installs it" >&2; exit 1; }
# The ready prefix is kept in the program's build folder, made there once.
if [ -z "${MIRELTA_WINE_TEMPLATE:-}" ]; then
    dir=$(cd "$(dirname "$1")" && pwd)
    while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
    [ "$dir" = / ] || export MIRELTA_WINE_TEMPLATE=$dir/wine-template
fi
# shellcheck source=wine.sh
source "$here/wine.sh"
start_wine_session on-display
status=0
wine "$@" || status=$?
exit "$status"
