#!/usr/bin/env bash
# The bounded libFuzzer runs among the tests. The targets are CMake targets (tests/fuzz/CMakeLists.txt, linked
# from the product's libraries); one CMake build uses one compiler, so they live in a build folder of their
# own configured with clang. This script only configures and builds that folder, seeds and runs.
#
#   fuzz_run.sh build SOURCE_DIR FUZZ_BUILD_DIR
#       Configures FUZZ_BUILD_DIR with clang (address, undefined-behaviour and fuzzer instrumentation) and
#       builds every fuzz target. Where clang, its libFuzzer runtime or a library is missing, it leaves
#       FUZZ_BUILD_DIR/SKIP saying why and succeeds: the runs then skip. A target that does not compile fails.
#   fuzz_run.sh run SOURCE_DIR FUZZ_BUILD_DIR WORK_DIR TARGET SECONDS [SEED_FILE...] [-- LIBFUZZER_OPTION...]
#       Runs fuzz_TARGET for SECONDS (0 with -runs=N: N inputs) on WORK_DIR/TARGET/corpus, seeded with the
#       files named (inside SOURCE_DIR) and the seeds made below; exit 77 (skipped) where the build left SKIP. The corpus grows
#       across runs; a finding is left in WORK_DIR/TARGET as crash-*, leak-* or timeout-* and the run fails.
#       Replay one with: FUZZ_BUILD_DIR/bin/fuzz_TARGET FILE
set -euo pipefail

build() {
    local src=$1 dir=$2
    mkdir -p "$dir"
    rm -f "$dir/SKIP"
    if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
        echo "clang is not installed" >"$dir/SKIP"
        return 0
    fi
    # Ninja where installed (./test installs it), as the main build; a folder of the other generator starts afresh.
    local generator="Unix Makefiles"
    command -v ninja >/dev/null 2>&1 && generator=Ninja
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
        mkdir -p "$dir"
    fi
    if ! cmake -S "$src" -B "$dir" -G "$generator" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS=-O1 -fsanitize=fuzzer-no-link" -DCORVANA_FUZZ=ON \
        -DCORVANA_SANITIZE=ON -DCORVANA_TESTS=OFF -DCORVANA_BENCH=OFF >"$dir/configure.log" 2>&1; then
        cat "$dir/configure.log"
        echo "clang cannot configure the fuzz targets here (see above)" >"$dir/SKIP"
        return 0
    fi
    cmake --build "$dir" -j"$(nproc)" --target fuzz_all
}

run() {
    local src=$1 dir=$2 target=$4 seconds=$5
    local work=$3/$4
    shift 5
    if [ -f "$dir/SKIP" ]; then
        echo "SKIP: $(cat "$dir/SKIP")"
        exit 77
    fi
    mkdir -p "$work/corpus"
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        cp "$src/$1" "$work/corpus/seed-$(basename "$1")"
        shift
    done
    [ $# -gt 0 ] && shift # the "--"
    case "$target" in
    picture)
        # Every skin picture behind the byte that names its kind.
        for f in "$src"/assets/skin/*; do
            case "${f##*.}" in
            jpg) kind='\000' ;;
            bmp) kind='\002' ;;
            png) kind='\004' ;;
            *) continue ;;
            esac
            { printf "$kind"; cat "$f"; } >"$work/corpus/seed-$(basename "$f")"
        done
        ;;
    licensetext)
        # The other encodings the licence box reads: Big5, and UTF-16 with its mark.
        printf '\xa4\xa4\xa4\xe5\xb3\x5c\xa5\x69\xc3\xd2 license\r\n' >"$work/corpus/seed-big5.txt"
        printf '\xff\xfeL\0i\0c\0e\0n\0s\0e\0\r\0\n\0' >"$work/corpus/seed-utf16le.txt"
        ;;
    link_recv)
        # The golden vectors as received datagrams.
        "$dir/bin/fuzz_seeds" "$work/corpus"
        ;;
    esac
    "$dir/bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" "$@" \
        "$work/corpus"
}

case "${1:-}" in
build) build "$2" "$3" ;;
run)
    shift
    run "$@"
    ;;
*)
    echo "usage: fuzz_run.sh build SOURCE_DIR FUZZ_BUILD_DIR | run SOURCE_DIR FUZZ_BUILD_DIR WORK_DIR TARGET ..." >&2
    exit 2
    ;;
esac
