#!/usr/bin/env bash
# Start-up and handler benchmarks. Builds what it needs, then prints:
#   instructions to the first complete paint (callgrind, offscreen platform),
#   wall time from launch to the first paint on Xvfb (median of alternating runs),
#   peak resident memory (VmHWM) at the first paint,
#   and the cost of one "OK" and one "Làm thêm" (Google Benchmark).
# usage: bench/run.sh [runs]   (runs per program on Xvfb; 15 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
source scripts/xvfb.sh

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target bench >/dev/null
bin=build/default/bench
work=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t) ? "meets" : "MISSES"}'; }

echo "== instructions to the first complete paint (callgrind, offscreen)"
instructions() {
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/$1.%p" \
        "$bin/$1" >/dev/null 2>"$work/$1.valgrind"
    awk '/^totals:/ {print $2}' "$work"/"$1".*.1
}
floor_ir=$(instructions floor_startup)
mirelta_ir=$(instructions mirelta_startup)
ir_ratio=$(ratio "$mirelta_ir" "$floor_ir")
printf 'floor    %12d\nmirelta  %12d\nratio    %s (target <= 1.25: %s)\n' \
    "$floor_ir" "$mirelta_ir" "$ir_ratio" "$(verdict "$ir_ratio" 1.25)"

echo "== wall time from launch to the first paint (Xvfb, $runs alternating runs each)"
start_xvfb "$work"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

launch() { # program -> "milliseconds vmhwm_kib"
    local start line
    start=$(date +%s%N)
    line=$(QT_QPA_PLATFORM=xcb "$bin/$1")
    awk -v s="$start" -v l="$line" 'BEGIN {
        split(l, f, /[ =]/); printf "%.3f %d\n", (f[2] - s) / 1e6, f[4] }'
}
launch floor_startup >/dev/null # warm the caches
launch mirelta_startup >/dev/null
for _ in $(seq "$runs"); do
    launch floor_startup >>"$work/floor.times"
    launch mirelta_startup >>"$work/mirelta.times"
done
floor_ms=$(cut -d' ' -f1 "$work/floor.times" | median)
mirelta_ms=$(cut -d' ' -f1 "$work/mirelta.times" | median)
time_ratio=$(ratio "$mirelta_ms" "$floor_ms")
printf 'floor    %8.2f ms\nmirelta  %8.2f ms\nratio    %s (target <= 1.10: %s)\n' \
    "$floor_ms" "$mirelta_ms" "$time_ratio" "$(verdict "$time_ratio" 1.10)"

echo "== peak resident memory at the first paint (VmHWM, median)"
floor_kib=$(cut -d' ' -f2 "$work/floor.times" | median)
mirelta_kib=$(cut -d' ' -f2 "$work/mirelta.times" | median)
extra=$(awk -v a="$mirelta_kib" -v b="$floor_kib" 'BEGIN {print a - b}')
printf 'floor    %8d KiB\nmirelta  %8d KiB\nextra    %8d KiB (target <= 1024: %s)\n' \
    "$floor_kib" "$mirelta_kib" "$extra" "$(awk -v e="$extra" 'BEGIN {print (e <= 1024) ? "meets" : "MISSES"}')"

echo "== one \"OK\" and one \"Làm thêm\": handler and repaint (target < 50 us each)"
"$bin/handler_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null \
    | grep -E '_(median|stddev) '
