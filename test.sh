#!/usr/bin/env bash
# Sets up a fresh Debian 12 or 13 machine, builds, and runs every test: the Linux
# build, the same for arm64 under qemu, the Windows build under Wine (the 32-bit
# one under 32-bit Wine in a qemu guest), and the
# web page under node and in three browser engines.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
for preset in default arm64 windows windows-x86 web; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" "$@"
done
