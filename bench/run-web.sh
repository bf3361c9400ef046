#!/usr/bin/env bash
# The web page's start-up in headless Chromium against a floor page that shows
# one label in the page's face. Builds what it needs, then prints, from paired
# interleaved runs in one browser:
#   time from navigation start to the first paint of the filled form, its texts
#   drawn in the page's face (median),
#   the renderer's main-thread task time for the load (median),
#   of that, script and style-and-layout time,
#   the renderer's CPU time over all its threads (median), its main thread's,
#   and each kind of thread's (medians),
#   how many loads presented a blank frame first (texts not yet drawn), and
#   Chromium's own first contentful paint, which counts such a frame,
#   and the size of index.html,
# each against its target.
# usage: bench/run-web.sh [runs]   (31 runs a page unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-31}
# shellcheck source=paired_runs.sh
source bench/paired_runs.sh

prepare_bench web
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site=$PWD/build/web/site
NODE_PATH=$PWD/web/tests:$PWD/web/tests/node_modules scripts/own-home.sh node bench/web_startup.js "$runs" 3 \
    "file://$PWD/build/web/bench/floor/index.html" "file://$site/index.html" >"$work/runs"
grep '^floor ' "$work/runs" | cut -d' ' -f2- >"$work/floor.times"
grep '^mirelta ' "$work/runs" | cut -d' ' -f2- >"$work/mirelta.times"

report() { # column label unit target
    local floor mirelta
    floor=$(cut -d' ' -f"$1" "$work/floor.times" | median)
    mirelta=$(cut -d' ' -f"$1" "$work/mirelta.times" | median)
    printf '%s\nfloor    %8.2f %s\nmirelta  %8.2f %s\nratio    %s (target <= %s: %s)\n' "$2" "$floor" "$3" \
        "$mirelta" "$3" "$(ratio "$mirelta" "$floor")" "$4" "$(verdict "$(ratio "$mirelta" "$floor")" "$4")"
}
report 1 "== navigation start to the first paint of the filled form, its texts drawn (median of $runs)" ms 1.30
report 2 "== renderer main-thread task time for the load (median of $runs)" ms 1.50
report 6 "== renderer CPU time, all threads (median of $runs)" ms 1.50
report 7 "== renderer CPU time, main thread only (median of $runs)" ms 1.50
for column in 4 5; do
    name=$([ "$column" = 4 ] && echo "script" || echo "style and layout")
    printf '== of which %s (median): floor %.2f ms, mirelta %.2f ms\n' "$name" \
        "$(cut -d' ' -f$column "$work/floor.times" | median)" "$(cut -d' ' -f$column "$work/mirelta.times" | median)"
done
echo "== renderer CPU time by kind of thread (medians, ms): floor / mirelta"
kind_median() { cut -d' ' -f8 "$work/$1.times" | tr ',' '\n' | grep "^$2=" | cut -d= -f2 | median; }
for kind in $(cut -d' ' -f8 "$work/mirelta.times" | tr ',' '\n' | cut -d= -f1 | sort -u); do
    printf '%-16s %8.2f / %8.2f\n' "$kind" "$(kind_median floor "$kind")" "$(kind_median mirelta "$kind")"
done
echo "== loads that presented a frame before the texts were drawn"
for page in floor mirelta; do
    printf '%-8s %s of %s; first contentful paint as Chromium reports it: %.2f ms (median)\n' "$page" \
        "$(awk '{s += $3} END {print s}' "$work/$page.times")" "$runs" "$(cut -d' ' -f9 "$work/$page.times" | median)"
done
echo "== index.html"
size=$(stat -c %s "$site/index.html")
printf 'size     %8d bytes = %.1f KiB (target <= 100 KiB: %s)\n' "$size" \
    "$(awk -v s="$size" 'BEGIN {print s / 1024}')" "$(verdict "$size" $((100 * 1024)))"
