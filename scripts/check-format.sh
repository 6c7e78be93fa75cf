#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a project file lacks its licence line, or when a C++ file differs from what
# clang-format makes of it (.clang-format).
#
#   scripts/check-format.sh           check every project file (scripts/list-files.sh)
#   scripts/check-format.sh --fix F…  reformat the named files in place (all C++ files
#                                     when none is named)
#
# The licence line `SPDX-License-Identifier: MIT` opens every C++, CMake, shell and man page
# file (after the shebang of a script), in that language's comment syntax.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}

if [ "${1:-}" = --fix ]; then
  shift
  if (($# == 0)); then
    mapfile -d '' files < <(scripts/list-files.sh '*.cpp' '*.hpp')
    set -- "${files[@]}"
  fi
  exec "$clang_format" -i -- "$@"
fi

status=0

licence_line='^(// |# |\.\\" )SPDX-License-Identifier: MIT$'
mapfile -d '' all_files < <(scripts/list-files.sh)
checked=0
unlicensed=()
for file in "${all_files[@]}"; do
  line=
  { IFS= read -r line || true; } <"$file"
  if [[ $line == '#!'* ]]; then
    line=
    { IFS= read -r line && IFS= read -r line || true; } <"$file"
  else
    case $file in
      *.cpp | *.hpp | *.h | *CMakeLists.txt | *.cmake | *.cmake.in | *.sh | *.[1-9] | *.[1-9].in) ;;
      *) continue ;;
    esac
  fi
  checked=$((checked + 1))
  [[ $line =~ $licence_line ]] || unlicensed+=("$file")
done
if ((${#unlicensed[@]})); then
  printf 'check-format: %s does not start with the line "SPDX-License-Identifier: MIT"\n' \
    "${unlicensed[@]}" >&2
  status=1
fi

mapfile -d '' files < <(scripts/list-files.sh '*.cpp' '*.hpp')
if ((${#files[@]} == 0)); then
  echo "check-format: no C++ files found" >&2
  exit 1
fi
if ! "$clang_format" --dry-run -Werror -- "${files[@]}"; then
  echo "check-format: reformat with scripts/check-format.sh --fix FILE..." >&2
  status=1
fi
((status == 0)) || exit 1
echo "check-format: ${#files[@]} files formatted, $checked files carry the licence line"
