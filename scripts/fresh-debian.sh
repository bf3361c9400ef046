#!/usr/bin/env bash
# The README's two commands on a fresh Debian, as a newcomer runs them: a
# minimal root made with Debian's mmdebstrap, the project cloned into it at
# this checkout's commit, then ./run.sh (its window looked for on a private X
# server, then closed) and ./test.sh, timed. The root is entered with
# pivot_root in mount and PID namespaces of its own, not chroot, so that
# Chromium's sandbox can start there as a user, and everything the run starts
# ends with it.
# usage: fresh-debian.sh [OPTION...] bookworm|trixie
#   --as user|root    who runs the commands (user: an account with sudo and
#                     umask 0002, Debian 13's default; the default)
#   --speech espeak   Debian's default speech set-up first: speech-dispatcher
#                     with its espeak-ng module, as "apt-get install orca" brings it
#   --only run|test   one of the two commands
#   --keep            keep the root afterwards (it is removed unless told)
#   --reuse           use the root an earlier run kept, with the packages it
#                     installed, and clone the project into it anew (not fresh:
#                     for trying a change quickly)
# Roots go under $MIRELTA_FRESH_ROOTS (default: build/fresh in this checkout);
# each run's log is ROOT.log beside it. Needs root or sudo, and about 12 GB.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
arguments=("$@") # for running again under sudo, before the options are read
as=user speech="" only="" keep="" reuse=""
while [ $# -gt 1 ]; do
    case $1 in
    --as) as=$2; shift 2 ;;
    --speech) speech=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --reuse) reuse=1 keep=1; shift ;;
    *) break ;;
    esac
done
suite=${1:-}
case $suite in bookworm | trixie) ;; *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;; esac
case $as in user | root) ;; *) echo "--as takes user or root" >&2; exit 2 ;; esac
if [ "$(id -u)" -ne 0 ]; then exec sudo --preserve-env=MIRELTA_FRESH_ROOTS "$0" "${arguments[@]}"; fi
command -v mmdebstrap >/dev/null ||
    { echo "mmdebstrap is not installed: scripts/install-deps.sh test installs it" >&2; exit 1; }

# shellcheck source=debian-mirror.sh
source "$project/scripts/debian-mirror.sh"

roots=${MIRELTA_FRESH_ROOTS:-$project/build/fresh}
root=$roots/$suite-$as${speech:+-$speech}
log=$root.log
mkdir -p "$roots"
started=$SECONDS
make_root() {
    rm -rf --one-file-system "$root" # never into something still mounted there
    echo "a fresh $suite in $root (its log: $log)"
    local sources=("deb $mirror $suite main" "deb $mirror $suite-updates main")
    [ -z "$security" ] || sources+=("deb $security $suite-security main")
    mmdebstrap --variant=apt --include=ca-certificates,git,sudo,passwd,mount,util-linux,procps \
        --components=main "$suite" "$root" "${sources[@]}" >"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; exit 1; }
    echo "  the root made in $((SECONDS - started)) s"
    # What the newcomer's machine would have: its name, the host's certificate
    # authorities (npm reaches its registry only through them) and resolver.
    cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/ca-certificates.crt"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
    mkdir -p "$root/mnt/project"
    if [ "$as" = user ]; then
        chroot "$root" useradd -m -s /bin/bash -G sudo newcomer
        echo 'newcomer ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/newcomer"
    fi
}
if [ -n "$reuse" ] && [ -f "$root/fresh-run.sh" ]; then
    echo "the $suite root kept in $root, the project cloned anew"
    rm -rf "$root/home/newcomer/mirelta" "$root/root/mirelta" "$root/fresh-window"
else
    make_root
fi
commit=$(git -C "$project" rev-parse HEAD)

# What runs inside: the clone, then each command as the newcomer types it.
cat >"$root/fresh-run.sh" <<'INSIDE'
set -uo pipefail
as=$1 commit=$2 speech=$3 only=$4
export LANG=C.UTF-8
run_as() { # the command in a login shell of the newcomer's, with its umask
    if [ "$as" = user ]; then su -l newcomer -c "umask 0002; $1"; else bash -lc "umask 0022; $1"; fi
}
if [ -n "$speech" ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq speech-dispatcher-espeak-ng >/dev/null ||
        { echo "FAILED: speech-dispatcher-espeak-ng does not install"; exit 1; }
    echo "  speech-dispatcher-espeak-ng installed"
fi
run_as "git config --global --add safe.directory /mnt/project/.git && git clone -q /mnt/project mirelta &&
    git -C mirelta checkout -q $commit" || { echo "FAILED: cannot clone the project"; exit 1; }
status=0
if [ "$only" != test ]; then
    began=$SECONDS
    run_as "cd mirelta && DISPLAY=$DISPLAY ./run.sh" >/fresh-run.log 2>&1 &
    shown=
    for _ in $(seq 3600); do
        if [ -s /fresh-window ]; then shown=1; break; fi
        jobs %1 >/dev/null 2>&1 || break
        sleep 0.5
    done
    if [ -n "$shown" ]; then
        echo "  ./run.sh showed the window after $((SECONDS - began)) s"
    else
        echo "FAILED: ./run.sh showed no window; its end:"; tail -n 20 /fresh-run.log | sed 's/^/    /'
        status=1
    fi
    pkill -f build/run/qt/mirelta || true
    wait
fi
if [ "$only" != run ]; then
    began=$SECONDS
    if run_as "cd mirelta && ./test.sh" >/fresh-test.log 2>&1; then
        echo "  ./test.sh passed in $((SECONDS - began)) s"
    else
        echo "FAILED: ./test.sh after $((SECONDS - began)) s; its end:"
        grep -E 'tests passed|\*\*\*Failed|FAILED|Error|^FAIL' /fresh-test.log | tail -n 40 | sed 's/^/    /'
        status=1
    fi
fi
exit $status
INSIDE

# ./run.sh needs a desktop: a private X server of the host's, reached through
# its abstract socket (the root shares the host's network), and a watch for
# the window.
# shellcheck source=xvfb.sh
source "$project/scripts/xvfb.sh"
work=$(mktemp -d)
# shellcheck disable=SC2317 # called by the trap
cleanup() { stop_xvfb; [ -z "${watch:-}" ] || kill "$watch" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
if [ "$only" != test ]; then
    if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
        echo "the window is looked for with Xvfb and xdotool: scripts/install-deps.sh test installs them" >&2
        exit 1
    fi
    start_xvfb "$work"
    ( until xdotool search --onlyvisible --name '^1\.-Mirelta' 2>/dev/null | head -n 1 >"$root/fresh-window.new" &&
        [ -s "$root/fresh-window.new" ]; do sleep 0.5; done
      mv "$root/fresh-window.new" "$root/fresh-window" ) &
    watch=$!
fi

status=0
# shellcheck disable=SC2016 # expanded by the inner shell
unshare --mount --pid --fork --propagation private -- bash -c '
    set -e
    root=$1 project=$2
    mount --rbind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --bind "$project" "$root/mnt/project"
    mount -o remount,bind,ro "$root/mnt/project"
    mkdir -p "$root/.host"
    cd "$root"
    pivot_root . .host
    umount -l /.host
    rmdir /.host
    shift 2
    exec /bin/bash /fresh-run.sh "$@"' _ "$root" "$project" "$as" "$commit" "$speech" "$only" || status=$?
cp "$root/fresh-test.log" "$root.test.log" 2>/dev/null || true
cp "$root/fresh-run.log" "$root.run.log" 2>/dev/null || true
echo "$suite as $as${speech:+ with $speech}: $([ "$status" -eq 0 ] && echo passed || echo FAILED) in $((SECONDS - started)) s" \
    "(logs: $root.run.log, $root.test.log)"
[ -n "$keep" ] || rm -rf --one-file-system "$root"
exit "$status"
