#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs every test: the Linux
# build, then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default "$@"
cmake --preset windows
cmake --build --preset windows
ctest --preset windows "$@"
