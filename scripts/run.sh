#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds objcafe and starts the translator's console dialogue in the current directory.
# Only what building and running need is installed; the tests are not built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# The build's progress goes to standard error: standard output is the dialogue's alone.
"$root/scripts/install-deps.sh" build >&2
echo "run.sh: configuring and building objcafe in $root/build (the first time takes minutes)" >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DOBJCAFE_BUILD_TESTS=OFF -DOBJCAFE_BUILD_BENCHMARKS=OFF >&2
cmake --build "$root/build" -j "$(nproc)" --target objcafe-cli >&2
exec "$root/build/app/objcafe" "$@"
