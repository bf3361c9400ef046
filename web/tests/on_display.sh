#!/usr/bin/env bash
# Runs a command on an X server of its own with a D-Bus session, as WebKitGTK's
# MiniBrowser needs, and a home of its own; all go when it ends.
# usage: on_display.sh COMMAND [ARGUMENT...]
set -euo pipefail
# shellcheck source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
# shellcheck source=../../scripts/own-home.sh
source "$(dirname "$0")/../../scripts/own-home.sh"
# shellcheck source=../../scripts/session-bus.sh
source "$(dirname "$0")/../../scripts/session-bus.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" 1920x1200x24
use_own_home "$work"
status=0
in_session_bus "$work" "$@" || status=$?
exit "$status"
