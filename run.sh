#!/usr/bin/env bash
# Sets up a fresh Debian 12 or 13 machine with what the Linux program needs, builds
# it (no tests, no benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
# The window needs a desktop: say so before installing or building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Mirelta needs a desktop to show its window and this session has none (DISPLAY is not set): run ./run.sh in a terminal on the desktop, or over ssh -X." >&2
    exit 1
fi
scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run
exec build/run/qt/mirelta
