#!/usr/bin/env bash
# Installs what a fresh Debian 12 or 13 machine needs, and nothing it already has:
#   install-deps.sh run    building and running the Linux program (./run.sh)
#   install-deps.sh test   that, and every build and test: Windows under Wine,
#                          the web page, Linux on arm64, the benchmarks (./test.sh, CI)
# Only "test" asks the npm registry, for the page's test driver and old Chromium
# builds. Each step prints one line and its progress; what the tools print goes
# to a log in build/setup/, which a failing step names.
set -euo pipefail
what=${1:-test}
project=$(cd "$(dirname "$0")/.." && pwd)

# The Qt build, the face the window asks for, and the tools that draw the icon and pack it.
run_packages=(
    cmake g++ make
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-lato
    librsvg2-bin python3
)
test_packages=(
    pkg-config libx11-dev libgtest-dev libbenchmark-dev
    # Wine maps "Segoe UI" to Noto Sans, which has every Vietnamese letter, as
    # Segoe UI has on Windows; Liberation Sans 1.x, which lacks them, is what
    # Wine picks without that mapping on many machines, and a test needs it.
    fonts-noto-core fonts-liberation
    clang-format shellcheck git
    # The release built twice and compared (tests/reproducible_test.sh).
    diffoscope-minimal faketime
    xvfb xauth xdotool x11-utils imagemagick
    binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine wine64 wixl msitools libxml2-utils
    # The 32-bit Windows program, and the qemu guest its tests run in under
    # 32-bit Wine (scripts/wine32-guest.sh makes the guest's disk with mkfs.ext4).
    g++-mingw-w64-i686-posix qemu-system-x86 e2fsprogs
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
    # The Debian release's own node, unpacked in the build folder, runs the page's tests
    # too: it needs these, and semver reads the driver's engines.
    node-acorn node-cjs-module-lexer node-undici node-semver
    # A fresh Debian root, for trying both commands as a newcomer (scripts/fresh-debian.sh).
    mmdebstrap
)
# Linux on arm64 (the arm64 preset): Debian's cross compiler, the target's Qt
# and libraries beside this machine's (multiarch), and qemu to run its tests.
cross_architecture=arm64
cross_packages=(
    g++-aarch64-linux-gnu qemu-user-static
    "qt6-base-dev:$cross_architecture" "qt6-qpa-plugins:$cross_architecture"
    "libgl-dev:$cross_architecture" "libx11-dev:$cross_architecture"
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
    [ "$(dpkg --print-architecture)" = "$cross_architecture" ] || packages+=("${cross_packages[@]}")
fi

logs=$project/build/setup
mkdir -p "$logs"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# step N TITLE: the step's line.   failed LOG: says which step failed, and where its log is.
steps=$([ "$what" = test ] && echo 3 || echo 1)
step=0 title=
begin() { step=$((step + 1)) title=$1; echo "[$step/$steps] $title"; }
failed() {
    echo "[$step/$steps] FAILED: $title. Its log: $1; its end:" >&2
    tail -n 15 "$1" | sed 's/^/    /' >&2
    exit 1
}
# A line every 15 s while COMMAND runs quietly, its output in LOG.
quietly() {
    local log=$1 started=$SECONDS status=0
    shift
    "$@" >>"$log" 2>&1 &
    local pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$pid" 2>/dev/null && echo "      ... $((SECONDS - started)) s"
    done
    wait "$pid" || status=$?
    return "$status"
}
# apt's own progress, read from its status descriptor: a line at every tenth
# of each phase, or every 15 s.
apt_progress() {
    local phase="" last=0 said=$SECONDS kind package percent message
    while true; do
        if IFS=: read -r -t 15 kind package percent message; then
            [ "$kind" = dlstatus ] || [ "$kind" = pmstatus ] || continue
            percent=${percent%%.*}
            if [ "$kind" != "$phase" ]; then phase=$kind last=-10; fi
            if [ "$percent" -ge $((last + 10)) ] || [ $((SECONDS - said)) -ge 15 ]; then
                case $kind in
                dlstatus) echo "      downloading  ${percent}%" ;;
                pmstatus) echo "      installing   ${percent}%  ${message}" ;;
                esac
                last=$percent said=$SECONDS
            fi
        elif [ $? -gt 128 ]; then
            echo "      ... still at it"
            said=$SECONDS
        else
            break
        fi
    done
}

# A name without an architecture is this machine's package (or one for all).
native=$(dpkg --print-architecture)
installed() {
    local name=${1%%:*} architecture=${1#*:}
    [ "$architecture" != "$1" ] || architecture=$native
    dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$name" 2>/dev/null |
        grep -qE "^($architecture|all) installed$"
}
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done

begin "Debian packages: ${#missing[@]} of ${#packages[@]} to install"
if [ ${#missing[@]} -gt 0 ]; then
    log=$logs/apt.log
    : >"$log"
    echo "      ${missing[*]}" | fold -s -w 100 | sed '2,$s/^/      /'
    echo "      (apt's whole output: $log)"
    export DEBIAN_FRONTEND=noninteractive
    if [[ " ${missing[*]}" == *":$cross_architecture"* ]] &&
        ! dpkg --print-foreign-architectures | grep -qx "$cross_architecture"; then
        quietly "$log" "${as_root[@]}" dpkg --add-architecture "$cross_architecture" || failed "$log"
    fi
    echo "      reading the package lists"
    quietly "$log" "${as_root[@]}" apt-get update -q || failed "$log"
    # apt's status descriptor is opened inside sudo, which passes on none above 2:
    # the status to the pipe, what apt prints to the log.
    { "${as_root[@]}" sh -c 'exec 3>&1 1>&2; exec "$@"' apt-get \
        apt-get install -y -q --no-install-recommends -o APT::Status-Fd=3 "${missing[@]}" 2>>"$log"; } |
        apt_progress || failed "$log"
    echo "      done"
fi

[ "$what" = test ] || exit 0

# Downloads are kept between runs in a cache of the account's own, the one
# place outside the build folder that a run writes to: $MIRELTA_CACHE, else
# $XDG_CACHE_HOME/mirelta (~/.cache/mirelta).
cache=${MIRELTA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelta}
mkdir -p "$cache"
export npm_config_cache=$cache/npm npm_config_logs_dir=$logs npm_config_update_notifier=false \
    npm_config_fund=false npm_config_audit=false

# The drivers of the page's tests and benchmark, at the versions the lockfile
# pins; they drive Debian's Chromium, Firefox and WebKit and download no browser.
web_tests=$project/web/tests
stale=$(node -e "
    const lock = require('$web_tests/package-lock.json').packages;
    for (const name of Object.keys(lock['']['dependencies'])) {
        let installed = '';
        try { installed = require('$web_tests/node_modules/' + name + '/package.json').version; } catch (e) {}
        if (installed !== lock['node_modules/' + name].version) console.log(name);
    }")
begin "The page tests' drivers from npm: $( [ -n "$stale" ] && echo "$(wc -w <<<"$stale") to install" || echo "all there")"
if [ -n "$stale" ]; then
    log=$logs/npm.log
    : >"$log"
    echo "      (npm's output: $log)"
    # In the folder, not with --prefix, which would make npm read its global
    # configuration from there instead of the machine's (a proxy's certificate
    # authority, a mirror).
    (cd "$web_tests" && quietly "$log" npm ci --loglevel=error) || failed "$log"
fi

# Old Chromium builds for the page's tests, fetched once into the cache
# (scripts/old-chromium.py says where).
begin "Old Chromium builds for the page's tests, in $cache/old-chromium"
log=$logs/old-chromium.log
: >"$log"
MIRELTA_CACHE=$cache /usr/bin/python3 "$project/scripts/old-chromium.py" fetch 2>>"$log" || failed "$log"
