#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy (.clang-tidy) over the library's and the driver's sources; the public and
# internal headers they include are checked with them. Any finding fails the run.
#
#   scripts/check-tidy.sh [BUILD_DIR]
#
# BUILD_DIR holds the compile_commands.json to use (default: build); it is configured
# first when it has none.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
clang_tidy=${CLANG_TIDY:-clang-tidy}
jobs=${OBJCAFE_JOBS:-$(nproc)}

if [ ! -f "$build_dir/compile_commands.json" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
fi

mapfile -d '' files < <(scripts/list-files.sh 'src/*.cpp' 'app/*.cpp')
log=$(mktemp)
trap 'rm -f "$log"' EXIT

status=0
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -n 2 "$clang_tidy" -p "$build_dir" --quiet >"$log" 2>&1 || status=$?
# clang-tidy counts the warnings it suppressed in system headers; only findings matter.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
if ((status != 0)); then
  echo "check-tidy: findings in the files above" >&2
  exit 1
fi
echo "check-tidy: ${#files[@]} files clean"
