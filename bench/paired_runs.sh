# shellcheck shell=bash disable=SC2154 # $work is set by the caller
# What the benchmark scripts share. Source this file from the project's root, then
#   prepare_bench PRESET          the packages, and the benchmarks of that build preset
# Paired start-up runs: define
#   launch PROGRAM   prints "milliseconds-to-first-paint peak-memory-KiB" for one run
# and set $work, then
#   paired_runs RUNS WARM-UPS     floor_startup and mirelta_startup, alternating
#   report_time TARGET            median wall time of each, and the ratio against TARGET
#   report_memory                 median peak memory of each, and the extra against 1 MiB

prepare_bench() {
    scripts/install-deps.sh test
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --target bench >/dev/null
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t) ? "meets" : "MISSES"}'; }

# From the probe's line "first_paint_ns=N <memory>_kib=M" and the launch time in ns.
first_paint_figures() {
    awk -v s="$1" -v l="$2" 'BEGIN { split(l, f, /[ =]/); printf "%.3f %d\n", (f[2] - s) / 1e6, f[4] }'
}

paired_runs() {
    local runs=$1 warm_ups=$2
    for _ in $(seq "$warm_ups"); do
        launch floor_startup >/dev/null
        launch mirelta_startup >/dev/null
    done
    for _ in $(seq "$runs"); do
        launch floor_startup >>"$work/floor.times"
        launch mirelta_startup >>"$work/mirelta.times"
    done
}

report_time() {
    local target=$1 floor_ms mirelta_ms time_ratio
    floor_ms=$(cut -d' ' -f1 "$work/floor.times" | median)
    mirelta_ms=$(cut -d' ' -f1 "$work/mirelta.times" | median)
    time_ratio=$(ratio "$mirelta_ms" "$floor_ms")
    printf 'floor    %8.2f ms\nmirelta  %8.2f ms\nratio    %s (target <= %s: %s)\n' \
        "$floor_ms" "$mirelta_ms" "$time_ratio" "$target" "$(verdict "$time_ratio" "$target")"
}

report_memory() {
    local floor_kib mirelta_kib extra
    floor_kib=$(cut -d' ' -f2 "$work/floor.times" | median)
    mirelta_kib=$(cut -d' ' -f2 "$work/mirelta.times" | median)
    extra=$(awk -v a="$mirelta_kib" -v b="$floor_kib" 'BEGIN {print a - b}')
    printf 'floor    %8d KiB\nmirelta  %8d KiB\nextra    %8d KiB (target <= 1024: %s)\n' \
        "$floor_kib" "$mirelta_kib" "$extra" "$(verdict "$extra" 1024)"
}
