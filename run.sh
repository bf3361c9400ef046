#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine with what the Linux program needs, builds
# it (no tests, no benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run
exec build/run/qt/mirelta
