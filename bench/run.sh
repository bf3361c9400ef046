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
# shellcheck source=../scripts/xvfb.sh
source scripts/xvfb.sh
# shellcheck source=paired_runs.sh
source bench/paired_runs.sh

prepare_bench default
bin=build/default/bench
work=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work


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
    local start
    start=$(date +%s%N)
    first_paint_figures "$start" "$(QT_QPA_PLATFORM=xcb "$bin/$1")"
}
paired_runs "$runs" 1 # one warm-up run each: the caches
report_time 1.10

echo "== peak resident memory at the first paint (VmHWM, median)"
report_memory

echo "== one \"OK\" and one \"Làm thêm\": handler and repaint (target < 50 us each)"
"$bin/handler_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null \
    | grep -E '_(median|stddev) '
