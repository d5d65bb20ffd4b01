#!/bin/sh
# The compiler launcher where ccache is installed (top CMakeLists.txt):  ccache_launch.sh CCACHE COMPILER ARGS...
# A fresh cache (a new machine's first ./test, a CI run after many changes) misses on every source, and two of
# ccache's steps on a miss cost about a second per source here, much of a small source's own compile:
#   - it ran the preprocessor over the toolkit's headers to look the source up a second way; depend mode takes
#     the headers from the compiler's dependency file instead (Ninja and Makefiles builds both ask for one);
#   - it read and hashed the precompiled header (140 to 190 MB) for every source that uses it; with an external
#     checksum it hashes NAME.gch.sum (or NAME.pch.sum), which this script writes beside each precompiled
#     header it builds, from the header's own bytes, so a header restored from the cache gets the same sum.
# A source compiled with a precompiled header is cached only when ccache trusts the header's macros and time
# stamps (no source here reads __DATE__ or __TIME__).
ccache=$1
shift
export CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
out=
prev=
for arg in "$@"; do
    [ "$prev" = -o ] && out=$arg
    prev=$arg
done
case $out in
*.gch | *.pch) ;;
*) exec "$ccache" "$@" ;;
esac
# No sum from an earlier header may outlive a compile that fails.
rm -f "$out.sum"
"$ccache" "$@" || exit
# A ccache without --checksum-file (before 4.6) leaves no sum, and hashes the header itself as before.
if sum=$("$ccache" --checksum-file "$out" 2>/dev/null); then
    printf '%s\n' "$sum" >"$out.sum"
fi
exit 0
