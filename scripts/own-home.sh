# A home of the run's own, for programs that keep settings, caches or crash
# reports there (a browser, Orca, D-Bus services, Wine): source this file, then
#   use_own_home DIR   exports HOME, the XDG folders and the runtime folder under
#                      DIR, which goes with the caller's temporary folder
use_own_home() {
    export HOME=$1/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache \
        XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$1/run
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}
