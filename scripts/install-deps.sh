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
    dpkg-dev file valgrind lintian devscripts man-db
    # Debian's screen reader as the test client of the Qt window, with the
    # AT-SPI bus and the bindings that read the window.
    orca speech-dispatcher python3-pyatspi at-spi2-core
    # The web page: emscripten, Lato cut down with fontTools, and Chromium for its tests.
    emscripten binaryen python3-fonttools python3-brotli chromium
    # ...and in the other two engines: Firefox over WebDriver BiDi, WebKitGTK's
    # MiniBrowser under its WebDriver, on an X server with a D-Bus session.
    firefox-esr webkit2gtk-driver dbus-daemon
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

# The drivers of the page's tests and benchmark, at the versions the lockfile
# pins; they drive Debian's Chromium, Firefox and WebKit and download no browser.
web_tests=$(cd "$(dirname "$0")/../web/tests" && pwd)
stale=$(node -e "
    const lock = require('$web_tests/package-lock.json').packages;
    for (const name of Object.keys(lock['']['dependencies'])) {
        let installed = '';
        try { installed = require('$web_tests/node_modules/' + name + '/package.json').version; } catch (e) {}
        if (installed !== lock['node_modules/' + name].version) console.log(name);
    }")
if [ -n "$stale" ]; then
    npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi

# Old Chromium builds for the page's tests, fetched once into a cache outside
# the source tree (scripts/old-chromium.py says where).
/usr/bin/python3 "$(dirname "$0")/old-chromium.py" fetch
