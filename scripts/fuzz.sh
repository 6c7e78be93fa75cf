#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for a bounded
# time, starting from the checked-in corpus: scripts/fuzz.sh [seconds per target].
# New inputs go to a scratch copy of the corpus; a finding leaves its input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

# The fuzz preset (CMakePresets.json) configures build-fuzz; only the fuzz targets are built.
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target read_and_write_fuzz round_trip_fuzz streaming_fuzz

for target in read_and_write_fuzz round_trip_fuzz streaming_fuzz; do
  scratch=$(mktemp -d)
  cp fuzz/corpus/* "$scratch"/
  echo "== $target for ${seconds}s"
  status=0
  build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "$scratch" > "$scratch.log" 2>&1 ||
    status=$?
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done|==[0-9]+==ERROR|SUMMARY)" \
    "$scratch.log" || true
  [ "$status" -eq 0 ] || tail -n 40 "$scratch.log"
  rm -rf "$scratch" "$scratch.log"
  if [ "$status" -ne 0 ]; then
    echo "$target found a failing input (exit $status); see build-fuzz/ for the artifact"
    exit 1
  fi
done
