#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every way in and out of the command line on one generated module, side by side with `cp`
# of the same file, rounds interleaved so that a busy machine slows all alike:
#   bench/paths.sh [megabytes] [rounds]
# Per path: the median wall time (to the millisecond, each path writing a new file as `cp`
# does), its ratio to `cp` and to the file path, the median
# processor time and the highest peak resident memory; warnings are off (-w) except on the
# last line, which is the file path with them on. Outputs are compared with the file path's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
megabytes=${1:-100}
rounds=${2:-7}

source "$root/bench/release_tree.sh"
needCommands time bc
releaseTree objcafe-cli generate_module
cli="$build/app/objcafe"
cd "$work"
"$build/bench/generate_module" mix $((megabytes * 1000000)) obj >m.obj

names=(cp file stdin pipe to-obj to-stdout warnings)
commands=(
  "cp m.obj cp.out"
  "$cli -w m.obj -o file.out"
  "$cli -w - -o stdin.out <m.obj"
  "cat m.obj | $cli -w - -o pipe.out"
  "$cli -w --to obj m.obj -o to-obj.out"
  "$cli -w m.obj -o - >to-stdout.out"
  "$cli m.obj -o warnings.out 2>/dev/null"
)

declare -A walls cpus peaks
for ((round = 0; round < rounds; round++)); do
  for i in "${!names[@]}"; do
    # Every path writes a new file, as cp does: replacing one costs the old one's pages too.
    rm -f "${names[$i]}.out"
    start=$(date +%s%N)
    /usr/bin/time -f '%U %S %M' -o time.txt bash -c "${commands[$i]}"
    end=$(date +%s%N)
    read -r user system kilobytes <time.txt
    walls[${names[$i]}]+="$(echo "($end - $start) / 1000000000" | bc -l) "
    cpus[${names[$i]}]+="$(echo "$user + $system" | bc) "
    peak=${peaks[${names[$i]}]:-0}
    ((kilobytes > peak)) && peaks[${names[$i]}]=$kilobytes
  done
done

for out in stdin.out pipe.out to-stdout.out warnings.out; do
  cmp -s file.out "$out" || echo "paths: $out differs from the file path's output" >&2
done

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
cpWall=$(echo "${walls[cp]}" | median)
fileWall=$(echo "${walls[file]}" | median)
printf '%s MB module, %s rounds, load %s\n' "$megabytes" "$rounds" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %8s %7s %7s %8s %9s\n' path wall_s x_cp x_file cpu_s peak_MiB
for name in "${names[@]}"; do
  wall=$(echo "${walls[$name]}" | median)
  cpu=$(echo "${cpus[$name]}" | median)
  printf '%-10s %8.3f %7.2f %7.2f %8.3f %9.1f\n' "$name" "$wall" \
    "$(echo "$wall / $cpWall" | bc -l)" "$(echo "$wall / $fileWall" | bc -l)" "$cpu" \
    "$(echo "${peaks[$name]} / 1024" | bc -l)"
done
