#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (.clang-format).
# To fix: clang-format -i on the files it names.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.hpp')
if ((${#files[@]} == 0)); then
  echo "check-format: no C++ files tracked" >&2
  exit 1
fi
"$clang_format" --dry-run -Werror -- "${files[@]}"
echo "check-format: ${#files[@]} files formatted"
