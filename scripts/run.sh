#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds objcafe and starts the translator's console dialogue in the current directory.
# Only what building and running need is installed; the tests are not built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install-deps.sh" build >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOBJCAFE_BUILD_TESTS=OFF -DOBJCAFE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target objcafe-cli >/dev/null
exec "$root/build/app/objcafe" "$@"
