#!/usr/bin/env bash
# Builds the libFuzzer target of one reader of outside input with clang (address and undefined-behaviour
# checks, leaks reported) and runs it for a bounded time, seeded with the project's sample files. Exit 77
# (skipped) when clang, its fuzzer runtime or the Qt development files are missing.
#
# Usage: fuzz_reader.sh SOURCE_DIR WORK_DIR TARGET [SECONDS [LIBFUZZER_OPTION...]]
#   TARGET   ini | picture | rtf | licensetext | scenario
#   SECONDS  how long to run (default 10); 0 with -runs=N runs N inputs instead
# The corpus grows in WORK_DIR/TARGET/corpus across runs; a finding is written there as crash-*, leak-* or
# timeout-*, and the run fails. Replay one with: WORK_DIR/TARGET/fuzz_TARGET FILE
set -euo pipefail
src=$(cd "$1" && pwd)
work=$2/$3
target=$3
seconds=${4:-10}
shift $(($# < 4 ? $# : 4))
mkdir -p "$work/corpus" "$work/obj"

command -v clang++ >/dev/null 2>&1 || { echo "SKIP: clang++ is not installed"; exit 77; }
cxx=(clang++)
command -v ccache >/dev/null 2>&1 && cxx=(ccache clang++)

qt=()
seeds=()
libs=()
case "$target" in
ini)
    sources=(tests/app/fuzz_ini.cpp app/threadini.cpp platform/namedmutex.cpp)
    seeds=(assets/disc/corvana-setup.ini)
    ;;
picture)
    sources=(tests/app/fuzz_picture.cpp app/picturefile.cpp app/jpegimage.cpp)
    qt=(Qt6Core Qt6Gui)
    libs=(-ljpeg)
    ;;
rtf)
    sources=(tests/app/fuzz_rtf.cpp app/rtfreader.cpp)
    qt=(Qt6Core Qt6Gui)
    seeds=(assets/disc/License.rtf)
    ;;
licensetext)
    sources=(tests/app/fuzz_licensetext.cpp app/licensetext.cpp app/rtfreader.cpp)
    qt=(Qt6Core Qt6Gui)
    seeds=(assets/disc/QIG/QuickInstallationGuide.txt assets/disc/corvana-setup.ini)
    ;;
scenario)
    sources=(tests/tools/fuzz_scenario.cpp)
    for f in "$src"/tools/swpdevsim/*.cpp; do
        case "$(basename "$f")" in main.cpp | simserver.cpp) ;; *) sources+=("tools/swpdevsim/$(basename "$f")") ;; esac
    done
    seeds=(assets/demo/device.scenario)
    ;;
*)
    echo "unknown target '$target'" >&2
    exit 2
    ;;
esac

flags=(-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$src" -I"$src/tests" -I"$src/tools/swpdevsim")
if [ ${#qt[@]} -gt 0 ]; then
    if ! qtflags=$(pkg-config --cflags "${qt[@]}" 2>/dev/null); then
        echo "SKIP: the Qt development files are not found by pkg-config"
        exit 77
    fi
    # shellcheck disable=SC2206
    flags+=($qtflags)
    # shellcheck disable=SC2206
    libs+=($(pkg-config --libs "${qt[@]}"))
fi

# One object per source, so that ccache keeps each; then the link.
objects=()
for s in "${sources[@]}"; do
    o="$work/obj/$(echo "$s" | tr '/' '_').o"
    "${cxx[@]}" "${flags[@]}" -c "$src/$s" -o "$o"
    objects+=("$o")
done
if ! clang++ -fsanitize=fuzzer,address,undefined -o "$work/fuzz_$target" "${objects[@]}" "${libs[@]}" 2>"$work/link.log"; then
    cat "$work/link.log" >&2
    echo "SKIP: clang cannot link a libFuzzer target here (libclang-rt missing?)"
    exit 77
fi

# Seeds: the sample files, and for the pictures every skin picture behind the byte that names its kind.
for f in "${seeds[@]}"; do cp "$src/$f" "$work/corpus/seed-$(basename "$f")"; done
case "$target" in
picture)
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
esac

# The program reads at most 4 MiB of a licence, ini or scenario file; 256 KiB inputs reach every path.
"$work/fuzz_$target" -max_total_time="$seconds" -max_len=262144 -timeout=10 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$work/" "$@" "$work/corpus"
