#!/usr/bin/env bash
# A home of the run's own, for programs that keep settings, caches or crash
# reports there (a browser, Orca, D-Bus services, Wine). Either run it:
#   own-home.sh COMMAND [ARGUMENT...]   runs COMMAND with HOME, the XDG folders,
#                      the runtime folder and TMPDIR in a new folder under the
#                      caller's temporary folder, removed when COMMAND ends (a
#                      browser killed at the end leaves its sockets there), and
#                      passes on its status
# or source it, then
#   use_own_home DIR   exports HOME, the XDG folders, the runtime folder and TMPDIR
#                      under DIR, which goes with the caller's temporary folder
use_own_home() {
    export HOME=$1/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache \
        XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$1/run TMPDIR=$1/tmp
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    [ $# -gt 0 ] || { sed -n '2,/^use_own_home/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
    own=$(mktemp -d "${TMPDIR:-/tmp}/mirelta-home-XXXXXX")
    trap 'rm -rf "$own"' EXIT
    trap 'exit 1' INT TERM HUP
    use_own_home "$own"
    status=0
    "$@" || status=$?
    exit "$status"
fi
