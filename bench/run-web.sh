#!/usr/bin/env bash
# The web page's start-up in headless Chromium, against two pages made for it:
#   static   the page's own form frozen as static markup (freeze_page.js): the
#            same style, face and 30 controls, filled, and no module, loader
#            or policy: what showing this form costs a browser at the least;
#   floor    a page of the form's size showing one label in the page's face;
# and the floor against itself, which is the machine's noise. Builds what it
# needs, then prints, from paired interleaved runs in one browser:
#   time from navigation start to the first paint of the filled form, its texts
#   drawn in the page's face (median), and the renderer's CPU time over all its
#   threads (median), each against its targets; the main-thread task time, its
#   script and style-and-layout parts, each kind of thread's CPU time, how many
#   loads presented a blank frame first (texts not yet drawn);
#   the first paint again with the renderer's CPU throttled 4 times, as on a
#   low-end phone;
#   the first paint in Chromium 109, which compiles the module after the page
#   is read (its figures only: no target);
#   and the size of index.html.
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
export NODE_PATH=$PWD/web/tests:$PWD/web/tests/node_modules
scripts/own-home.sh node bench/freeze_page.js "$site/index.html" build/web/web/lato-page.woff2 web/page_bytes.js \
    "$work/static.html"
floor=file://$PWD/build/web/bench/floor/index.html
pages=("floor=$floor" "floor-again=$floor" "static=file://$work/static.html" "mirelta=file://$site/index.html")

scripts/own-home.sh node bench/web_startup.js "$runs" 3 1 "${pages[@]}" >"$work/runs"
scripts/own-home.sh node bench/web_startup.js "$runs" 3 4 "${pages[2]}" "${pages[3]}" >"$work/throttled"
old_chromium=$(python3 scripts/old-chromium.py where 109)
MIRELTA_BROWSER=old-chromium MIRELTA_OLD_CHROMIUM=$old_chromium scripts/own-home.sh node bench/web_startup.js \
    "$runs" 3 1 "${pages[2]}" "${pages[3]}" >"$work/chromium109"

column() { # column FILE PAGE N: the Nth figure of PAGE's runs, one a line
    grep "^$2 " "$1" | cut -d' ' -f"$(($3 + 1))"
}
# against FILE N LABEL UNIT [PAGE TARGET]...: the median of figure N for each
# page, and the page's against each named one with its target (none: "-")
against() {
    local file=$1 n=$2 label=$3 unit=$4 mirelta
    shift 4
    mirelta=$(column "$file" mirelta "$n" | median)
    printf '%s\n%-12s %8.2f %s\n' "$label" mirelta "$mirelta" "$unit"
    while [ $# -gt 0 ]; do
        local other target value
        other=$(column "$file" "$1" "$n" | median)
        target=$2
        value=$(ratio "$mirelta" "$other")
        printf '%-12s %8.2f %s   mirelta / %s = %s' "$1" "$other" "$unit" "$1" "$value"
        [ "$target" = - ] && echo || echo " (target <= $target: $(verdict "$value" "$target"))"
        shift 2
    done
}
noise() { # noise N: the floor against itself
    printf 'noise        floor-again / floor = %s\n' \
        "$(ratio "$(column "$work/runs" floor-again "$1" | median)" "$(column "$work/runs" floor "$1" | median)")"
}

against "$work/runs" 1 "== navigation start to the first paint of the filled form, its texts drawn (median of $runs)" \
    ms static 1.05 floor 1.25
noise 1
against "$work/runs" 6 "== renderer CPU time, all threads (median of $runs)" ms static 1.10 floor 1.40
noise 6
against "$work/runs" 2 "== renderer main-thread task time for the load (median of $runs)" ms static - floor -
against "$work/runs" 7 "== renderer CPU time, main thread only (median of $runs)" ms static - floor -
for n in 4 5; do
    name=$([ "$n" = 4 ] && echo "script" || echo "style and layout")
    printf '== of which %s (median): floor %.2f ms, static %.2f ms, mirelta %.2f ms\n' "$name" \
        "$(column "$work/runs" floor $n | median)" "$(column "$work/runs" static $n | median)" \
        "$(column "$work/runs" mirelta $n | median)"
done
echo "== renderer CPU time by kind of thread (medians, ms): floor / static / mirelta"
kind_median() { column "$work/runs" "$1" 8 | tr ',' '\n' | grep "^$2=" | cut -d= -f2 | median; }
for kind in $(column "$work/runs" mirelta 8 | tr ',' '\n' | cut -d= -f1 | sort -u); do
    printf '%-16s %8.2f / %8.2f / %8.2f\n' "$kind" "$(kind_median floor "$kind")" "$(kind_median static "$kind")" \
        "$(kind_median mirelta "$kind")"
done
echo "== loads that presented a frame before the texts were drawn"
for page in floor static mirelta; do
    printf '%-8s %s of %s; first contentful paint as Chromium reports it: %.2f ms (median)\n' "$page" \
        "$(column "$work/runs" "$page" 3 | awk '{s += $1} END {print s}')" "$runs" \
        "$(column "$work/runs" "$page" 9 | median)"
done
against "$work/throttled" 1 "== the first paint with the renderer's CPU throttled 4 times (median of $runs)" \
    ms static 1.05
against "$work/chromium109" 1 "== the first paint in Chromium 109, the module compiled after the page is read (median of $runs)" \
    ms static -
echo "== index.html"
size=$(stat -c %s "$site/index.html")
printf 'size     %8d bytes = %.1f KiB (target <= 100 KiB: %s)\n' "$size" \
    "$(awk -v s="$size" 'BEGIN {print s / 1024}')" "$(verdict "$size" $((100 * 1024)))"
