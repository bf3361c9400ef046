#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs, and nothing it already has:
#   install-deps.sh run    building and running the Linux program (./run.sh)
#   install-deps.sh test   that, and every build and test: Windows under Wine,
#                          the web page, the benchmarks (./test.sh, CI)
# Only "test" asks the npm registry, for the page's test driver.
set -euo pipefail
what=${1:-test}

# The Qt build, the face the window asks for, and the tools that draw the icon.
run_packages=(
    cmake g++ make
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-lato
    librsvg2-bin imagemagick
)
test_packages=(
    pkg-config libx11-dev libgtest-dev libbenchmark-dev
    # Wine maps "Segoe UI" to Noto Sans, which has every Vietnamese letter, as
    # Segoe UI has on Windows; Liberation Sans 1.x, which lacks them, is what
    # Wine picks without that mapping on many machines, and a test needs it.
    fonts-noto-core fonts-liberation
    clang-format git
    xvfb xauth xdotool x11-utils
    binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine wine64 wixl msitools libxml2-utils
    desktop-file-utils appstream
    dpkg-dev file valgrind
    # The web page: emscripten, Lato cut down with fontTools, and Chromium for its tests.
    emscripten binaryen python3-fonttools python3-brotli chromium
    # Debian 12's own node, unpacked in the build folder, runs the page's tests
    # too: it needs these, and semver reads the driver's engines.
    node-acorn node-cjs-module-lexer node-undici node-semver
)
case $what in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
# The machine's own node and npm run emscripten and the page's tests; Debian's where there are none.
if [ "$what" = test ]; then
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi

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

[ "$what" = test ] || exit 0

# The driver of the page's tests and benchmark, at the version its lockfile
# pins; it drives Debian's Chromium and downloads no browser.
web_tests=$(cd "$(dirname "$0")/../web/tests" && pwd)
installed_version() { node -p "require('$1').version" 2>/dev/null || true; }
pinned=$(node -p "require('$web_tests/package-lock.json').packages['node_modules/playwright-core'].version")
if [ "$(installed_version "$web_tests/node_modules/playwright-core/package.json")" != "$pinned" ]; then
    npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi
