#!/usr/bin/env bash
# Fails when one of the given programs loads a GUI library (directly or through another library).
# Usage: check_linked_libs.sh PROGRAM...
set -u
forbidden='libQt6(Widgets|Gui|PrintSupport|OpenGL|XcbQpa)|libxcb|libX11|libjpeg|libGL'
status=0
for program in "$@"; do
    if ! libs=$(ldd "$program" 2>&1); then
        echo "FAIL: cannot list the libraries of $program: $libs"
        status=1
        continue
    fi
    if ! echo "$libs" | grep -q 'libQt6Core'; then
        echo "FAIL: $program does not load Qt Core (is it the program meant?)"
        status=1
    fi
    bad=$(echo "$libs" | grep -E "$forbidden")
    if [ -n "$bad" ]; then
        echo "FAIL: $program loads GUI libraries:"
        echo "$bad"
        status=1
    else
        echo "ok: $(basename "$program")"
    fi
done
exit $status
