#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Idempotent: checks each package and installs only what is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config libx11-dev
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-lato
    # Wine maps "Segoe UI" to Noto Sans, which has every Vietnamese letter, as
    # Segoe UI has on Windows; Liberation Sans 1.x, which lacks them, is what
    # Wine picks without that mapping on many machines, and a test needs it.
    fonts-noto-core fonts-liberation
    clang-format
    xvfb xauth xdotool x11-utils imagemagick
    binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine wine64 wixl msitools libxml2-utils
    desktop-file-utils appstream
    dpkg-dev file valgrind librsvg2-bin
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
