#!/usr/bin/env bash
# Runs a 32-bit Windows build's tests under 32-bit Wine, in a qemu guest. Wine
# runs 32-bit programs only on a kernel that runs 32-bit x86 code, which many
# build machines' kernels do not (and their Debian need not have the i386
# architecture added for it): the guest is a Debian root of the machine's own
# release, made once with mmdebstrap from the machine's own apt sources and
# kept in the download cache, booted with Debian's own kernel. The build's
# sources and its build folder are shared with the guest at the same paths,
# its tests run there with ctest, and what ctest printed and its verdict come
# back (every test's output as Testing/Temporary/LastTest-guest.log in the
# build folder). qemu writes nothing to the guest's disk (-snapshot), and when this
# script ends, also on failure or at the deadline, the guest has ended.
# usage: wine32-guest.sh SOURCE-DIR BUILD-DIR [CTEST-ARGUMENT...]
#   MIRELTA_GUEST_DEADLINE=S  how long the guest may run, in seconds (3000 unless given)
#   MIRELTA_GUEST_ACCEL=kvm|tcg  how qemu runs it: KVM where the machine has a
#                             working one (a hardware KVM module loaded), qemu's own
#                             TCG emulation otherwise, unless given
# The root is made as root (through sudo where the account is not root).
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$1" && pwd) build_dir=$(cd "$2" && pwd)
shift 2
# mkfs.ext4 is in /usr/sbin, which an account's PATH may leave out.
for tool in qemu-system-x86_64 mmdebstrap mkfs.ext4; do
    PATH=$PATH:/usr/sbin:/sbin command -v "$tool" >/dev/null ||
        { echo "SKIP: $tool is not installed: scripts/install-deps.sh test installs it"; exit 77; }
done
mkfs_ext4=$(PATH=$PATH:/usr/sbin:/sbin command -v mkfs.ext4)
# shellcheck disable=SC1091 # the machine's own
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || { echo "cannot tell which Debian release this machine runs" >&2; exit 1; }
cache=${MIRELTA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirelta}/wine32-guest

# What the tests use: 32-bit Wine and its X server, the faces the window asks
# for, ctest, and the tools the tests read the program and its package with.
packages=(
    linux-image-amd64 kmod mount util-linux procps file
    wine wine32:i386 wine64 fonts-noto-core fonts-liberation
    xvfb xauth x11-utils xdotool imagemagick
    cmake python3 binutils-mingw-w64-i686 wixl msitools
)
# The guest's first process: the kernel's and its own file systems, the share
# with the job, the job, then power off, whatever the job did (panic=1 and
# -no-reboot end qemu should this process end first).
read -r -d '' init <<'INIT' || true
#!/bin/sh
PATH=/usr/sbin:/usr/bin:/sbin:/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mkdir -p /dev/pts /dev/shm /mnt/job
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
modprobe -a 9p 9pnet_virtio
if mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288 job /mnt/job; then
    echo "mirelta guest: the job begins"
    /bin/bash /mnt/job/job.sh
    echo "mirelta guest: the job ended with status $?"
else
    echo "mirelta guest: the job's share cannot be mounted"
fi
umount /mnt/job
sync
echo o >/proc/sysrq-trigger
sleep 60
INIT
key=$(printf '%s\n' "$suite" "${packages[@]}" "$init" | sha256sum | cut -c1-12)
guest=$cache/$suite-$key
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

make_guest() {
    local root=$guest.root started=$SECONDS
    # shellcheck source=debian-mirror.sh
    source "$here/debian-mirror.sh"
    echo "making the guest's root ($suite, amd64 with i386) in $guest: a few minutes, once"
    "${as_root[@]}" rm -rf --one-file-system "$root"
    rm -rf "$guest.new"
    mkdir -p "$guest.new"
    local sources=("deb $mirror $suite main" "deb $mirror $suite-updates main")
    [ -z "$security" ] || sources+=("deb $security $suite-security main")
    if ! "${as_root[@]}" mmdebstrap --variant=apt --architectures=amd64,i386 --components=main \
        --include="$(IFS=,; echo "${packages[*]}")" "$suite" "$root" "${sources[@]}" >"$guest.log" 2>&1; then
        tail -n 20 "$guest.log" >&2
        "${as_root[@]}" rm -rf --one-file-system "$root"
        return 1
    fi
    printf '%s\n' "$init" | "${as_root[@]}" tee "$root/sbin/mirelta-guest-init" >/dev/null
    "${as_root[@]}" chmod 755 "$root/sbin/mirelta-guest-init"
    # The guest has no network: no sources to fetch from.
    "${as_root[@]}" rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*
    # shellcheck disable=SC2016 # expanded by the inner shell
    "${as_root[@]}" sh -c 'cp "$1"/boot/vmlinuz-* "$2/vmlinuz" && cp "$1"/boot/initrd.img-* "$2/initrd.img"' _ \
        "$root" "$guest.new"
    "${as_root[@]}" "$mkfs_ext4" -q -F -d "$root" "$guest.new/root.img" 6G >>"$guest.log" 2>&1
    "${as_root[@]}" chown -R "$(id -u):$(id -g)" "$guest.new"
    "${as_root[@]}" rm -rf --one-file-system "$root"
    rm -rf "$guest"
    mv "$guest.new" "$guest"
    echo "  made in $((SECONDS - started)) s"
}

mkdir -p "$cache"
(
    flock 9
    if [ ! -f "$guest/root.img" ]; then
        # Guests this script made for other package lists or releases go first.
        for old in "$cache"/*/root.img; do
            [ -e "$old" ] || continue
            rm -f "$old" "$(dirname "$old")/vmlinuz" "$(dirname "$old")/initrd.img"
            rmdir "$(dirname "$old")" 2>/dev/null || true
        done
        make_guest
    fi
) 9>"$cache/.lock"

# KVM only where a hardware KVM module is loaded: a paravirtual one (kvm_pvm)
# gives a /dev/kvm under which Debian's kernel never gets past its decompressor.
accel=${MIRELTA_GUEST_ACCEL:-}
if [ -z "$accel" ]; then
    accel=tcg
    if [ -r /dev/kvm ] && [ -w /dev/kvm ] && { [ -d /sys/module/kvm_intel ] || [ -d /sys/module/kvm_amd ]; }; then
        accel=kvm
    fi
fi
case $accel in
kvm) machine=(-accel kvm -cpu host) ;;
# TCG with SMAP (QEMU 7.2) kills every 32-bit process at its return to user
# mode with a kernel oops: SMAP is turned off.
tcg) machine=(-accel "tcg,thread=multi" -cpu "max,smap=off") ;;
*) echo "MIRELTA_GUEST_ACCEL is kvm or tcg, not $accel" >&2; exit 2 ;;
esac

work=$(mktemp -d)
qemu=
# shellcheck disable=SC2317 # called by the traps
end() {
    if [ -n "$qemu" ]; then
        kill "$qemu" 2>/dev/null || true
        wait "$qemu" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap end EXIT
trap 'exit 1' INT TERM HUP
mkdir -p "$work/job/out"

# The job: the sources where the host has them (read from the share: scripts
# only, which run well from it), the build folder copied to the guest's disk
# at its own path (programs run straight from a 9p share can crash at their
# entry), then ctest.
{
    printf 'source_dir=%q build_dir=%q ci=%q\n' "$source_dir" "$build_dir" "${CI:-}"
    printf 'ctest_arguments=('
    printf '%q ' "$@"
    printf ')\n'
    cat <<'JOB'
set -uo pipefail
out=/mnt/job/out
exec >"$out/guest.log" 2>&1
share() { mkdir -p "$2" && mount -t 9p -o "trans=virtio,version=9p2000.L,msize=524288${3:+,$3}" "$1" "$2"; }
share source "$source_dir" ro
share build /mnt/build ro
mkdir -p /var/lib/mirelta-build "$build_dir"
# The guest's root owns its copy: Wine makes no prefix in a folder that is
# not its user's, and the tests run as the guest's root.
cp -R --preserve=mode,timestamps,links /mnt/build/. /var/lib/mirelta-build/
mount --bind /var/lib/mirelta-build "$build_dir"
umount /mnt/build
export HOME=/root LANG=C.UTF-8 MIRELTA_WINE_ARCH=win32
[ -z "$ci" ] || export CI=$ci
echo "$(wine --version) in $(. /etc/os-release && echo "$PRETTY_NAME"), kernel $(uname -r), $(nproc) CPU(s)"
cd "$build_dir"
status=0
ctest -LE guest --output-on-failure -j "$(nproc)" "${ctest_arguments[@]}" || status=$?
cp Testing/Temporary/LastTest.log "$out/LastTest.log" 2>/dev/null
echo "$status" >"$out/status"
sync
JOB
} >"$work/job/job.sh"

deadline=${MIRELTA_GUEST_DEADLINE:-3000}
echo "the guest boots ($accel, 2 CPUs, 4 GiB); its console: $work/console.log"
started=$SECONDS
timeout --kill-after=10 "$deadline" qemu-system-x86_64 "${machine[@]}" -m 4G -smp 2 -display none -monitor none -nic none -no-reboot \
    -serial "file:$work/console.log" \
    -kernel "$guest/vmlinuz" -initrd "$guest/initrd.img" \
    -append "root=/dev/vda rw console=ttyS0 quiet init=/sbin/mirelta-guest-init panic=1" \
    -drive "file=$guest/root.img,format=raw,if=virtio,snapshot=on" \
    -virtfs "local,path=$work/job,mount_tag=job,security_model=none" \
    -virtfs "local,path=$source_dir,mount_tag=source,security_model=none,readonly=on" \
    -virtfs "local,path=$build_dir,mount_tag=build,security_model=none,readonly=on" &
qemu=$!
qemu_status=0
wait "$qemu" || qemu_status=$?
qemu=
if [ "$qemu_status" = 124 ] || [ "$qemu_status" = 137 ]; then
    echo "FAIL: the guest was still running after $deadline s, and was stopped. Its console's end:"
    tail -n 20 "$work/console.log"
    exit 1
fi
cat "$work/job/out/guest.log" 2>/dev/null || true
if [ ! -s "$work/job/out/status" ]; then
    echo "FAIL: the tests did not run to their end in the guest. Its console's end:"
    tail -n 30 "$work/console.log"
    exit 1
fi
status=$(cat "$work/job/out/status")
# Every test's whole output, kept in the build folder as ctest keeps its own.
if [ -f "$work/job/out/LastTest.log" ] && mkdir -p "$build_dir/Testing/Temporary" 2>/dev/null &&
    cp "$work/job/out/LastTest.log" "$build_dir/Testing/Temporary/LastTest-guest.log" 2>/dev/null; then
    echo "every test's output: $build_dir/Testing/Temporary/LastTest-guest.log"
fi
echo "the guest ($accel) ran its tests in $((SECONDS - started)) s from boot to power-off; ctest's status: $status"
[ "$status" = 0 ]
