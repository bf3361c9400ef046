#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and starts Mirelta.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target mirelta
exec build/default/qt/mirelta
