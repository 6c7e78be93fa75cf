#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Translates generated modules of 10 MB and 100 MB, of every shape (a realistic mix, operators
# only, equations between distinct constants, everything on one line, one term nested
# millions deep), through the whole console dialogue and compares with copying the same
# file, side by side in one run:
#   bench/end_to_end.sh [runs] [other-objcafe]
# Prints per module: size, median wall time, MB/s, peak resident memory, and the median of
# the per-run ratios to `cp`. Then instruction counts for a 1 MB module (callgrind), a
# figure that does not depend on how busy the machine is. Given another build of objcafe
# (an earlier commit's, say), each run times it too, right after this one, and its median
# and ratio to `cp` follow in two more columns.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=${1:-5}
other=${2:+$(realpath "$2")}

source "$root/bench/release_tree.sh"
needCommands time valgrind bc
releaseTree objcafe-cli generate_module
cli="$build/app/objcafe"
gen="$build/bench/generate_module"
cd "$work"

"$gen" mix 10000000 obj >mix10.obj
"$gen" mix 100000000 obj >mix100.obj
"$gen" mix 100000000 cafeobj >mix100.mod
"$gen" operators 100000000 obj >ops100.obj
"$gen" operators 100000000 cafeobj >ops100.mod
"$gen" constants 100000000 obj >consts100.obj
"$gen" constants 100000000 cafeobj >consts100.mod
"$gen" oneline 100000000 obj >line100.obj
"$gen" oneline 100000000 cafeobj >line100.mod
"$gen" broken 100000000 obj >broken100.obj
"$gen" deep 1000000 obj >deep1m.obj
"$gen" deep 10000000 obj >deep10m.obj
"$gen" mix 1000000 obj >mix1.obj

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

# Seconds since `from` (date +%s.%N).
since() { echo "$(date +%s.%N) - $1" | bc -l; }

printf '%-14s %9s %9s %9s %10s %9s' module MB median_s MB/s peak_MB x_cp
if [ -n "$other" ]; then printf ' %9s %9s' other_s x_cp; fi
printf '\n'
for module in mix10.obj mix100.obj mix100.mod ops100.obj ops100.mod consts100.obj consts100.mod \
  line100.obj line100.mod broken100.obj deep1m.obj deep10m.obj; do
  bytes=$(stat -c %s "$module")
  : >times.txt
  : >ratios.txt
  : >rss.txt
  : >other_times.txt
  : >other_ratios.txt
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    cp "$module" copy.tmp
    copied=$(since "$start")
    start=$(date +%s.%N)
    /usr/bin/time -f '%M' -o rss.one sh -c "printf '%s\n' '$module' | '$cli' >/dev/null"
    took=$(since "$start")
    rm -f copy.tmp ./*.cafeobj
    cat rss.one >>rss.txt
    echo "$took" >>times.txt
    echo "$took / $copied" | bc -l >>ratios.txt
    if [ -n "$other" ]; then
      start=$(date +%s.%N)
      printf '%s\n' "$module" | "$other" >/dev/null
      took=$(since "$start")
      rm -f ./*.cafeobj
      echo "$took" >>other_times.txt
      echo "$took / $copied" | bc -l >>other_ratios.txt
    fi
  done
  t=$(median <times.txt)
  printf '%-14s %9.1f %9.3f %9.1f %10.1f %9.1f' "$module" "$(echo "$bytes/1000000" | bc -l)" \
    "$t" "$(echo "$bytes/1000000/$t" | bc -l)" "$(echo "$(sort -g rss.txt | tail -1)/1024" | bc -l)" \
    "$(median <ratios.txt)"
  if [ -n "$other" ]; then
    printf ' %9.3f %9.1f' "$(median <other_times.txt)" "$(median <other_ratios.txt)"
  fi
  printf '\n'
done

printf 'mix1.obj\n' >in.txt
valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$cli" <in.txt >/dev/null 2>callgrind.log
grep -E 'Collected' callgrind.log | sed 's/.*Collected : /instructions for mix1.obj (1 MB): /'
if [ -n "$other" ]; then
  valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$other" <in.txt >/dev/null \
    2>callgrind.log
  grep -E 'Collected' callgrind.log | sed 's/.*Collected : /the other build, mix1.obj (1 MB): /'
fi
