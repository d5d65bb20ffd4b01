#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it (the formatter names each place).
# Exit 77 (skipped) without clang-format or git, or with a formatter other than the one the sources follow.
# Usage: check_format.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
major=$(clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
[ "$major" = 14 ] || { echo "clang-format $major: the sources follow clang-format 14 (Debian 12)"; exit 77; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
  echo "not a git checkout: nothing tracked to check"
  exit 77
fi
