#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a tracked C++ file differs from what clang-format makes of it (.clang-format).
#
#   scripts/check-format.sh           check every tracked *.cpp and *.hpp
#   scripts/check-format.sh --fix F…  reformat the named files in place (all tracked ones
#                                     when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}

if [ "${1:-}" = --fix ]; then
  shift
  if (($# == 0)); then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.hpp')
    set -- "${files[@]}"
  fi
  exec "$clang_format" -i -- "$@"
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.hpp')
if ((${#files[@]} == 0)); then
  echo "check-format: no C++ files tracked" >&2
  exit 1
fi
if ! "$clang_format" --dry-run -Werror -- "${files[@]}"; then
  echo "check-format: reformat with scripts/check-format.sh --fix FILE..." >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
