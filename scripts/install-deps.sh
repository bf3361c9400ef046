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
    # The web page: emscripten, Lato cut down with fontTools, and Chromium for its tests.
    emscripten binaryen python3-fonttools python3-brotli chromium
)
# The machine's own node and npm run emscripten and the page's tests; Debian's where there are none.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The driver of the page's tests and benchmark, at the version its lockfile
# pins; it drives Debian's Chromium and downloads no browser.
web_tests=$(cd "$(dirname "$0")/../web/tests" && pwd)
installed_version() { node -p "require('$1').version" 2>/dev/null || true; }
pinned=$(node -p "require('$web_tests/package-lock.json').packages['node_modules/playwright-core'].version")
if [ "$(installed_version "$web_tests/node_modules/playwright-core/package.json")" != "$pinned" ]; then
    npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi
