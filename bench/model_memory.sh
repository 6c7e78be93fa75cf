#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory and time of the model path (parseOBJ, then a file writer) per module shape,
# in both languages:
#   bench/model_memory.sh [megabytes] [depth] [other-model_path]
# An OBJ module is written back as CafeOBJ, a CafeOBJ module as OBJ. Prints per module its
# size, the wall time, the peak resident memory and that peak as a multiple of the size.
# Given the model_path program of another build (of an older commit, say), runs each
# module through it as well, right after this build's run, on a line of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
megabytes=${1:-100}
depth=${2:-10000000}
other=${3:-}
bytes=$((megabytes * 1000000))

source "$root/bench/release_tree.sh"
needCommands time
releaseTree model_path generate_module
gen="$build/bench/generate_module"
run="$build/bench/model_path"

measure() {  # program, input, writer, label
  /usr/bin/time -f '%e %M' -o "$work/time" "$1" "$2" "$work/out" "$3" >/dev/null
  read -r seconds kilobytes <"$work/time"
  size=$(stat -c %s "$2")
  printf '%-20s %9.1f %9.2f %9.1f %9.2f\n' "$4" "$(echo "$size/1000000" | bc -l)" "$seconds" \
    "$(echo "$kilobytes/1024" | bc -l)" "$(echo "$kilobytes*1024/$size" | bc -l)"
  rm -f "$work/out"
}

printf '%-20s %9s %9s %9s %9s\n' module MB seconds peak_MB x_input
for syntax in obj cafeobj; do
  writer=$([ "$syntax" = obj ] && echo cafeobj || echo obj)
  for shape in mix operators constants oneline deep; do
    amount=$([ "$shape" = deep ] && echo "$depth" || echo "$bytes")
    input="$work/$shape.$syntax"
    "$gen" "$shape" "$amount" "$syntax" >"$input"
    measure "$run" "$input" "$writer" "$shape.$syntax"
    if [ -n "$other" ]; then measure "$other" "$input" "$writer" "  other"; fi
    rm -f "$input"
  done
done
