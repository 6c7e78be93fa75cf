#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Standard output that goes away: a reader that stops reading ends the run quietly, a full
# device gives one line with its reason; either way the exit status is 1.
set -euo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A translation of about half a megabyte: more than a pipe holds, so the writing meets the
# closed end.
{
  echo "obj A is"
  echo "  sort Nat ."
  echo "  op f : Nat -> Nat ."
  echo "  op s : Nat -> Nat ."
  for i in $(seq 20000); do echo "  eq f(X$i:Nat) = s(X$i) ."; done
  echo "endo"
} > "$work/big.obj"

for arguments in "-o - $work/big.obj" "--to obj -"; do
  # shellcheck disable=SC2086 # the arguments are words
  statuses=$("$cli" $arguments < "$work/big.obj" 2> "$work/err" | head -c 1 > /dev/null; echo "${PIPESTATUS[0]}")
  [ "$statuses" -eq 1 ] || { echo "$arguments: exit status $statuses, expected 1"; exit 1; }
  [ ! -s "$work/err" ] || { echo "$arguments: not quiet:"; cat "$work/err"; exit 1; }
done

if [ -w /dev/full ]; then
  status=0
  "$cli" -o - "$work/big.obj" > /dev/full 2> "$work/err" || status=$?
  [ "$status" -eq 1 ] || { echo "full device: exit status $status, expected 1"; exit 1; }
  [ "$(cat "$work/err")" = "objcafe: standard output: No space left on device" ] \
    || { echo "full device:"; cat "$work/err"; exit 1; }
fi
echo "closed and full standard output: quiet, and one line"
