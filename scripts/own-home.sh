# shellcheck shell=bash
# A home of the run's own, for programs that keep settings, caches or crash
# reports there (a browser, Orca, D-Bus services, Wine): source this file, then
#   use_own_home DIR   exports HOME, the XDG folders, the runtime folder and TMPDIR
#                      under DIR, which goes with the caller's temporary folder
#                      (a program killed at the end leaves its sockets there)
use_own_home() {
    export HOME=$1/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache \
        XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$1/run TMPDIR=$1/tmp
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}
