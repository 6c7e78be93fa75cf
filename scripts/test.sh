#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds objcafe and runs every check: the format and licence-line check, the normal build
# and its tests (among them the install and package check, with lintian on the .deb and
# the packaged program run through the dialogue, and the source archive check), clang-tidy
# over the sources, then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the tests of the code that runs on several threads (the command line's jobs) under
# ThreadSanitizer.
#
# Last, the fuzz targets run side by side for a bounded time.
#
# OBJCAFE_SKIP_TIDY=1, OBJCAFE_SKIP_SANITIZERS=1 and OBJCAFE_SKIP_FUZZ=1 leave those steps out.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

scripts/check-format.sh

# -O2 without debug information: the quickest to build, and g++ 12 warns falsely at -O3.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DOBJCAFE_WERROR=ON \
  -DOBJCAFE_BUILD_TESTS=ON -DOBJCAFE_BUILD_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${OBJCAFE_SKIP_TIDY:-0}" != 1 ]; then
  OBJCAFE_JOBS=$jobs scripts/check-tidy.sh build
fi

if [ "${OBJCAFE_SKIP_SANITIZERS:-0}" != 1 ]; then
  # The dev preset (CMakePresets.json): Debug, both sanitizers, in build-dev.
  cmake --preset dev
  cmake --build --preset dev -j "$jobs"
  ctest --preset dev -j "$jobs"
fi

# The program's jobs, the writers and the checks, on several threads at once: the program the
# tests start is instrumented too, and any race it meets fails its test.
if [ "${OBJCAFE_SKIP_SANITIZERS:-0}" != 1 ]; then
  # Line tables only: a race's report keeps files and lines, and the tree builds a third quicker.
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DOBJCAFE_SANITIZE_THREAD=ON \
    -DOBJCAFE_BUILD_BENCHMARKS=OFF -DOBJCAFE_WERROR=ON
  cmake --build build-tsan -j "$jobs" --target objcafe-cli app_test lint_test writers_test
  TSAN_OPTIONS=halt_on_error=1:exitcode=66 ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
    -R '^(Batch|Cases/CommandLine|CommandLineInformation|ModuleStream|ModuleFile|Cases/LintModule|LintSink)'
fi

# The fuzz targets side by side for a bounded time from the checked-in corpus (clang, ASan,
# UBSan): on two cores, 45 seconds give each about half a minute of processor time.
if [ "${OBJCAFE_SKIP_FUZZ:-0}" != 1 ]; then
  scripts/fuzz.sh "${OBJCAFE_FUZZ_SECONDS:-45}"
fi
