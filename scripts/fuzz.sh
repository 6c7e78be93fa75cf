#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for a bounded
# time, all at once, starting from the checked-in corpus: scripts/fuzz.sh [seconds].
# New inputs go to a scratch copy of the corpus; a finding leaves its input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

# The fuzz preset (CMakePresets.json) configures build-fuzz; only the fuzz targets are built.
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target read_and_write_fuzz round_trip_fuzz streaming_fuzz \
  script_read_and_write_fuzz script_round_trip_fuzz script_streaming_fuzz

# The targets run side by side, each single-threaded, so that the cores are all at work.
targets=(read_and_write_fuzz round_trip_fuzz streaming_fuzz
  script_read_and_write_fuzz script_round_trip_fuzz script_streaming_fuzz)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for target in "${targets[@]}"; do
  mkdir "$work/$target"
  cp fuzz/corpus/* "$work/$target"/
  build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "$work/$target" >"$work/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  echo "== $target for ${seconds}s"
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done|==[0-9]+==ERROR|SUMMARY)" \
    "$work/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/$target.log"
    echo "$target found a failing input (exit $status); see build-fuzz/ for the artifact"
    failed=1
  fi
done
exit "$failed"
