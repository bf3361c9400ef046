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
# shellcheck source=../scripts/wine.sh
source scripts/wine.sh
# shellcheck source=paired_runs.sh
source bench/paired_runs.sh

prepare_bench windows
bin=$PWD/build/windows/bench
export MIRELTA_WINE_TEMPLATE=${MIRELTA_WINE_TEMPLATE:-$PWD/build/windows/wine-template}
start_wine_session private
work=$wine_work
wineserver -p # kept running: each run pays for its own process only

launch() { # program -> "milliseconds peak_working_set_kib"
    local start
    start=$(date +%s%N)
    first_paint_figures "$start" "$(wine "$bin/$1.exe" | tr -d '\r')"
}
paired_runs "$runs" 3 # three warm-up runs each: the desktop, the caches

echo "== wall time from process start to the first complete paint (Wine, $runs alternating runs each)"
# Wine's round trips for the 18 child windows cost what the floor's one label
# does not: the ratio is accepted as it stands, and must not grow.
report_time 1.40

echo "== peak working set at the first paint (median)"
report_memory

echo "== mirelta.exe"
size=$(stat -c %s build/windows/win32/mirelta.exe)
printf 'size     %8d bytes = %.1f KiB (target <= 400 KiB: %s)\n' "$size" "$(awk -v s="$size" 'BEGIN {print s / 1024}')" \
    "$(verdict "$size" $((400 * 1024)))"
