# shellcheck shell=bash
# Wine prefixes for the tests and benchmarks: source this file, then
#   make_wine_prefix DEST [windows]
#                           a new prefix at DEST, copied from a ready one (made
#                           once, under a lock, on first use), with the settings
#                           below written before its wineserver starts; its
#                           programs' windows on a Wine desktop of their own, or
#                           with "windows" among the display's other windows
#   start_wine_session private|on-display
#                           a temporary folder $wine_work holding a new prefix
#                           (exported as WINEPREFIX), Wine's server folder, a home
#                           of its own and a private Xvfb with a Wine desktop, or
#                           with "on-display" the display it is given, where the
#                           program's window is one among the others; at the
#                           script's exit its wineserver is stopped and all is
#                           removed
# Never the default prefix. Settings, from the environment:
#   MIRELTA_WINE_ARCH=win32    a 32-bit prefix, for the 32-bit program (win64 unless given)
#   MIRELTA_WINE_DPI=144       pixel density (96 unless given)
#   MIRELTA_WINE_THEME=off     visual styles off (Wine's own theme is on unless given)
#   MIRELTA_WINE_FONTS=system  "Segoe UI" left to Wine's own choice of face (unless given,
#                              it is Noto Sans, which has every Vietnamese letter, as
#                              Segoe UI has on Windows)
#   MIRELTA_WINE_TEMPLATE=DIR  where the ready prefix is kept (default: wine-template
#                              in the build folder around the current one)
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# shellcheck source=own-home.sh
source "$(dirname "${BASH_SOURCE[0]}")/own-home.sh"
# No .NET or Gecko to install, and no menu builder: it would give the desktop
# a menu entry and icons for every shortcut an installer makes in the prefix.
export WINEDEBUG=-all WINEARCH=${MIRELTA_WINE_ARCH:-win64} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine turns Windows file names into Unix ones in the locale's character set:
# under the C locale "Mirelta (Toán 6).lnk" cannot be written at all.
export LC_ALL=C.UTF-8

# Debian's Wine 10 (10.0~repack-6, Debian 13) aborts in wineboot and wineserver
# ("free(): invalid pointer") whenever TMPDIR is set, to any folder, /tmp
# included; Wine 8 (Debian 12) does not. Without it, Debian's Wine makes its
# server's folder as /tmp/wine-XXXXXX, names it in the prefix's "wineserver"
# file and never removes it: remove_wine_server_folder does, once the server is
# stopped.
without_tmpdir() { unset TMPDIR; }
remove_wine_server_folder() {
    local named=$1/wineserver folder
    [ -f "$named" ] || return 0
    folder=$(cat "$named" 2>/dev/null || true)
    case $folder in
    wine-??????) rm -rf "/tmp/$folder" ;;
    esac
}

wine_template_path() {
    if [ -n "${MIRELTA_WINE_TEMPLATE:-}" ]; then
        echo "$MIRELTA_WINE_TEMPLATE"
        return
    fi
    local dir=$PWD
    while [ "$dir" != / ]; do
        [ -f "$dir/CMakeCache.txt" ] && { echo "$dir/wine-template"; return; }
        dir=$(dirname "$dir")
    done
    echo "${TMPDIR:-/tmp}/mirelta-wine-$(id -u)/wine-template"
}

make_wine_prefix() {
    local dest=$1 windows=${2:-desktop} template
    template=$(wine_template_path)
    mkdir -p "$(dirname "$template")"
    (
        flock 9
        if [ ! -f "$template/.ready" ]; then
            rm -rf "$template"
            local server_dirs status=0
            server_dirs=$(mktemp -d)
            use_own_home "$server_dirs"
            without_tmpdir
            WINEPREFIX=$template DISPLAY="" wineboot -i >/dev/null 2>&1 || status=$?
            WINEPREFIX=$template wineserver -w || true
            remove_wine_server_folder "$template"
            rm -rf "$server_dirs"
            [ "$status" -eq 0 ] || { echo "wineboot -i failed with status $status" >&2; exit 1; }
            touch "$template/.ready"
        fi
    ) 9>"$template.lock"
    cp -a "$template" "$dest"
    # Each prefix names its own server folder when its server first starts.
    rm -f "$dest/wineserver"

    {
        printf '\n[Control Panel\\\\Desktop]\n"LogPixels"=dword:%08x\n' "${MIRELTA_WINE_DPI:-96}"
        # On a private X server, a Wine desktop: closed windows end at once,
        # and Wine draws the frames where no window manager runs.
        if [ "$windows" != windows ]; then
            printf '\n[Software\\\\Wine\\\\Explorer]\n"Desktop"="Default"\n'
            printf '\n[Software\\\\Wine\\\\Explorer\\\\Desktops]\n"Default"="1920x1080"\n'
        fi
        if [ "${MIRELTA_WINE_FONTS:-mapped}" != system ]; then
            printf '\n[Software\\\\Wine\\\\Fonts\\\\Replacements]\n"Segoe UI"="Noto Sans"\n'
        fi
        if [ "${MIRELTA_WINE_THEME:-on}" = off ]; then
            printf '\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\ThemeManager]\n"ThemeActive"="0"\n'
        fi
    } >>"$dest/user.reg"
}

start_wine_session() {
    wine_work=$(mktemp -d)
    trap end_wine_session EXIT
    if [ "${1:-}" = on-display ]; then
        make_wine_prefix "$wine_work/prefix" windows
        # The display's key, found in the user's home before the home changes.
        export XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority}
    else
        make_wine_prefix "$wine_work/prefix"
    fi
    # Nothing of the run in the user's home.
    export WINEPREFIX=$wine_work/prefix
    use_own_home "$wine_work"
    without_tmpdir
    [ "${1:-}" = on-display ] || start_xvfb "$wine_work" 1920x1080x24
}

end_wine_session() {
    WINEPREFIX=$wine_work/prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$wine_work/prefix wineserver -w 2>/dev/null || true
    remove_wine_server_folder "$wine_work/prefix"
    stop_xvfb
    rm -rf "$wine_work"
}
