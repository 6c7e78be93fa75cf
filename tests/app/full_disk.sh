#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A disk that fills while the translation is written: the run reports the failure, the
# earlier translation stays as it was, and no partial file is left behind. Needs a mount
# namespace for a small private tmpfs; skipped (77) where that is not allowed.
set -euo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  echo "obj A is"
  for _ in $(seq 1500); do echo "  eq f(X:Nat) = s(X) ."; done
  echo "endo"
} > "$work/module.obj"

mkdir "$work/disk"
unshare -m bash -s "$work" "$cli" <<'INNER' || exit $?
set -euo pipefail
work=$1 cli=$2
mount -t tmpfs -o size=64k tmpfs "$work/disk" 2>/dev/null || exit 77
cd "$work/disk"
cp "$work/module.obj" x.obj
printf 'earlier translation' > x.cafeobj
status=0
printf 'x.obj\n' | "$cli" > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; exit 1; }
head -c 7 "$work/err" | od -c | grep -q 'F   a   i   l   :' || { echo "no failure report:"; cat "$work/err"; exit 1; }
grep -q 'Fail: resource exhausted' "$work/err" || { echo "unexpected kind:"; cat "$work/err"; exit 1; }
[ "$(cat x.cafeobj)" = 'earlier translation' ] || { echo "earlier translation changed"; exit 1; }
cmp -s x.obj "$work/module.obj" || { echo "input changed"; exit 1; }
[ "$(ls -A | wc -l)" -eq 2 ] || { echo "files left behind:"; ls -A; exit 1; }
INNER
echo "full disk: reported, earlier translation intact, nothing left behind"
