#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Translates fixture modules with objcafe, loads every translation into the CafeOBJ
# interpreter and reduces one term per module: the interpreter must report no error or
# warning and reach the expected normal form. Exits 77 (skipped) without an interpreter.
set -euo pipefail

objcafe=$1
fixtures=$2

if ! command -v cafeobj >/dev/null; then
  echo "cafeobj is not installed; skipping"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# input fixture | module | term to reduce | expected reduction line
cases=(
  "peano.obj|PEANO|times(s(s(zero)),s(s(s(zero))))|(s(s(s(s(s(s(zero))))))):Nat"
  "peano.obj|PEANO|iszero(plus(zero,s(zero)))|(no):Answer"
  "sequence.mod|SEQUENCE|rev(cons(a,cons(b,cons(b,nil))))|(cons(b,cons(b,cons(a,nil)))):Seq"
)

commands=""
expected=()
translated=" "
for case in "${cases[@]}"; do
  IFS='|' read -r input module term result <<<"$case"
  output="${input%%.*}.cafeobj"
  if [[ $translated != *" $input "* ]]; then
    cp "$fixtures/$input" .
    if ! printf '%s\n' "$input" | "$objcafe" >"$input.dialogue" 2>&1 || [ ! -f "$output" ]; then
      echo "objcafe did not translate $input:"
      cat "$input.dialogue"
      exit 1
    fi
    commands+="in $output"$'\n'
    translated+="$input "
  fi
  commands+="open $module ."$'\n'"red $term ."$'\n'"close"$'\n'
  expected+=("$result")
done
commands+="quit"$'\n'

transcript=$(printf '%s' "$commands" | timeout 300 cafeobj -q 2>&1)

status=0
if grep -nE '\[(Error|Warning)\]' <<<"$transcript"; then
  echo "the interpreter reported problems with the translations"
  status=1
fi
for result in "${expected[@]}"; do
  if ! grep -qxF "$result" <<<"$transcript"; then
    echo "expected normal form not reached: $result"
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "--- interpreter transcript ---"
  printf '%s\n' "$transcript"
fi
exit "$status"
