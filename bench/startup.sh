#!/bin/bash
# Start-up benchmark: corvana-setup against a bare Qt Widgets window (bench/barewindow.cpp), each started in
# turn on a private virtual display (Xvfb), PAIRS times (default 10). For each start it takes the time from
# starting the process to its first window being mapped on the display (viewable, as `xdotool search
# --onlyvisible` sees it) and the peak resident memory (VmHWM) half a second later, at the first window;
# then prints the medians and the two ratios.
#
#   bench/startup.sh [BUILD_DIR] [PAIRS]      BUILD_DIR default build/run, configured with -DCORVANA_BENCH=ON
#
# Build first (a RelWithDebInfo build; the sample disc lands beside the program):
#   cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANA_BENCH=ON
#   cmake --build build/run --target corvana-setup barewindow startwatch
set -euo pipefail

build=${1:-build/run}
pairs=${2:-10}
bin=$(cd "$build/bin" && pwd)
for program in corvana-setup barewindow startwatch; do
    [[ -x $bin/$program ]] || { echo "startup.sh: $bin/$program is missing (build it first)" >&2; exit 1; }
done
# A log file beside the program switches logging on; the runs measure the program as a user starts it.
if [[ -e $bin/corvana-setup.Log ]]; then
    echo "startup.sh: $bin/corvana-setup.Log exists and would switch the debug log on; move it away first" >&2
    exit 1
fi

if [[ -z ${STARTUP_BENCH_DISPLAY:-} ]]; then
    command -v xvfb-run > /dev/null || { echo "startup.sh: xvfb-run is missing (package xvfb)" >&2; exit 1; }
    # Our own display: no window manager, nothing else drawing.
    exec env STARTUP_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$pairs"
fi

# A private runtime folder: the single-instance lock of a copy the user has open elsewhere cannot turn a run
# away, and nothing of the runs stays behind.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

setup=()
bare=()
run() { "$bin/startwatch" -- "$@"; }
# One pair first to warm the file cache; it is not counted.
run "$bin/corvana-setup" --interface lo > /dev/null
run "$bin/barewindow" > /dev/null
for ((i = 1; i <= pairs; ++i)); do
    setup+=("$(run "$bin/corvana-setup" --interface lo)")
    bare+=("$(run "$bin/barewindow")")
    printf 'pair %2d  corvana-setup %s   bare window %s\n' "$i" "${setup[-1]}" "${bare[-1]}"
done

median() { # field name, then lines
    local key=$1
    shift
    printf '%s\n' "$@" | sed -n "s/.*$key=\([0-9.]*\).*/\1/p" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
st=$(median visible_ms "${setup[@]}")
bt=$(median visible_ms "${bare[@]}")
sm=$(median peak_kib "${setup[@]}")
bm=$(median peak_kib "${bare[@]}")
awk -v st="$st" -v bt="$bt" -v sm="$sm" -v bm="$bm" -v n="$pairs" 'BEGIN {
    printf "medians of %d pairs\n", n
    printf "  first window visible: corvana-setup %.0f ms, bare window %.0f ms, ratio %.2f\n", st, bt, st / bt
    printf "  peak resident memory: corvana-setup %.1f MiB, bare window %.1f MiB, ratio %.2f\n", sm / 1024, bm / 1024, sm / bm
}'
