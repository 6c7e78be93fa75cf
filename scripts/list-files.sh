#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the project's files that match the given patterns (all files when none is given),
# each as a path from the top of the tree followed by a NUL byte. In a git work tree these
# are the files git tracks; an unpacked source archive has no git, and there they are the
# files outside the build trees, so the checks run the same on both.
#
#   scripts/list-files.sh [PATTERN...]   a pattern is a glob whose * also matches /
set -euo pipefail
cd "$(dirname "$0")/.."

if command -v git >/dev/null && [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  exec git ls-files -z -- "$@"
fi

matches=()
for pattern in "$@"; do
  matches+=(-o -path "./$pattern")
done
if ((${#matches[@]})); then
  matches=(\( "${matches[@]:1}" \))
fi
find . \( -path './build*' -o -path ./.git -o -path ./.cache \) -prune -o -type f "${matches[@]}" -print0 |
  sed -z 's|^\./||' | LC_ALL=C sort -z
