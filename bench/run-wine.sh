#!/usr/bin/env bash
# The Windows program's start-up under Wine. Builds what it needs, then prints,
# from paired alternating runs in one prefix with its wineserver kept running:
#   wall time from process start to the first complete paint (median),
#   peak working set at that moment (median),
#   and the size of mirelta.exe,
# each against the one-label floor and its target.
# usage: bench/run-wine.sh [runs]   (15 runs a program unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
source scripts/xvfb.sh
source scripts/wine.sh

scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target bench >/dev/null
bin=$PWD/build/windows/bench
work=$(mktemp -d)
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
(cd build/windows && make_wine_prefix "$work/prefix")
export WINEPREFIX=$work/prefix XDG_RUNTIME_DIR=$work
start_xvfb "$work" 1920x1080x24
wineserver -p

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t) ? "meets" : "MISSES"}'; }

launch() { # program -> "milliseconds peak_working_set_kib"
    local start line
    start=$(date +%s%N)
    line=$(wine "$bin/$1.exe" | tr -d '\r')
    awk -v s="$start" -v l="$line" 'BEGIN {
        split(l, f, /[ =]/); printf "%.3f %d\n", (f[2] - s) / 1e6, f[4] }'
}
for _ in 1 2 3; do # the desktop, the caches
    launch floor_startup >/dev/null
    launch mirelta_startup >/dev/null
done
for _ in $(seq "$runs"); do
    launch floor_startup >>"$work/floor.times"
    launch mirelta_startup >>"$work/mirelta.times"
done

echo "== wall time from process start to the first complete paint (Wine, $runs alternating runs each)"
floor_ms=$(cut -d' ' -f1 "$work/floor.times" | median)
mirelta_ms=$(cut -d' ' -f1 "$work/mirelta.times" | median)
time_ratio=$(ratio "$mirelta_ms" "$floor_ms")
printf 'floor    %8.2f ms\nmirelta  %8.2f ms\nratio    %s (target <= 1.15: %s)\n' \
    "$floor_ms" "$mirelta_ms" "$time_ratio" "$(verdict "$time_ratio" 1.15)"

echo "== peak working set at the first paint (median)"
floor_kib=$(cut -d' ' -f2 "$work/floor.times" | median)
mirelta_kib=$(cut -d' ' -f2 "$work/mirelta.times" | median)
extra=$(awk -v a="$mirelta_kib" -v b="$floor_kib" 'BEGIN {print a - b}')
printf 'floor    %8d KiB\nmirelta  %8d KiB\nextra    %8d KiB (target <= 1024: %s)\n' \
    "$floor_kib" "$mirelta_kib" "$extra" "$(awk -v e="$extra" 'BEGIN {print (e <= 1024) ? "meets" : "MISSES"}')"

echo "== mirelta.exe"
size=$(stat -c %s build/windows/win32/mirelta.exe)
printf 'size     %8d bytes = %.1f KiB (target <= 400 KiB: %s)\n' "$size" "$(awk -v s="$size" 'BEGIN {print s / 1024}')" \
    "$(awk -v s="$size" 'BEGIN {print (s <= 400 * 1024) ? "meets" : "MISSES"}')"
