#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Translates the OBJ scripts of the fixtures with objcafe's default mode, loads every
# translation into one session of the CafeOBJ interpreter and checks each reduction that a
# script follows with «***> expect: RESULT» (or «---> expect:»): the interpreter prints the
# comment after the result, which must be RESULT. The interpreter must report no error, and
# every expectation must be met. Exits 77 (skipped) without an interpreter.
set -euo pipefail

objcafe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fixtures=$2

if ! command -v cafeobj >/dev/null; then
  echo "cafeobj is not installed; skipping"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$fixtures"/. "$work"
cd "$work"

# In the order the session reads them: the switches last, since the interpreter keeps them.
scripts=(modules.obj elements.obj terms.obj commands.obj differences.obj switches.obj)

# The files the scripts read in are translated as well, beside themselves.
mapfile -t inputs < <(find . -name '*.obj' | sort)
if ! "$objcafe" -w "${inputs[@]}"; then
  echo "objcafe did not translate the scripts"
  exit 1
fi

commands=""
for script in "${scripts[@]}"; do
  commands+="in ${script%.obj}.cafeobj"$'\n'
done
commands+="quit"$'\n'
transcript=$(printf '%s' "$commands" | timeout 300 cafeobj -q 2>&1)

status=0
if grep -n '\[Error\]' <<<"$transcript"; then
  echo "the interpreter reported errors in the translations"
  status=1
fi

# A result is the last line printed before its expectation, but for the timing line (which
# «set stats off» leaves out); an expectation is checked against the reduction before it, once.
report=$(awk '
  /^-- reduce in / { reduced = 1 }
  /^(\*\*|--)> expect: / {
    expected = $0
    sub(/^(\*\*|--)> expect: /, "", expected)
    checked++
    if (!reduced) { print "no reduction before: " expected; next }
    if (previous != expected) print "expected " expected ", reached " previous
    reduced = 0
  }
  NF && !/ sec for parse/ { previous = $0 }
  END { print "checked " checked + 0 }
' <<<"$transcript")
wanted=$(cat "${scripts[@]}" | grep -cE '^(\*\*\*|---)> expect: ' || true)
if [ "$(tail -n 1 <<<"$report")" != "checked $wanted" ] || [ "$(wc -l <<<"$report")" -ne 1 ]; then
  printf '%s\n' "$report"
  echo "of $wanted expectations"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "--- interpreter transcript ---"
  printf '%s\n' "$transcript"
fi
exit "$status"
