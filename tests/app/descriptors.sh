#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as a shell starts it with odd descriptors: standard streams closed, output
# named through /dev/stdout, and a low limit on open files for a large batch.
set -euo pipefail
cli=$(realpath "$1")
fixtures=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "$*"; exit 1; }

cp "$fixtures/protected_name.obj" nat.obj
cp "$fixtures/peano.obj" peano.obj

# Standard error closed: the warning about nat.obj (a module name of the interpreter's own)
# must not land inside a translation.
"$cli" --strict -j 2 nat.obj peano.obj 2>&- || fail "exit status $? with standard error closed"
cmp -s nat.cafeobj "$fixtures/protected_name.cafeobj" || fail "nat.cafeobj differs with standard error closed"
cmp -s peano.cafeobj "$fixtures/peano.cafeobj" || fail "peano.cafeobj differs"

# Standard input closed: "-" reads nothing, not whichever file took descriptor 0.
status=0
"$cli" --strict - <&- > out 2> err || status=$?
[ "$status" -eq 1 ] || fail "exit status $status with standard input closed, expected 1"
grep -q 'unexpected end of input' err || { cat err; fail "no parse error for closed input"; }

# An output named through the standard output descriptor appends where the shell appends.
echo KEEP > log
"$cli" --strict peano.obj -o /dev/stdout >> log || fail "exit status $? writing to /dev/stdout"
{ echo KEEP; cat "$fixtures/peano.cafeobj"; } | cmp -s - log || fail "log lost what it held"
"$cli" --strict peano.obj -o /dev/stdout | cmp -s - "$fixtures/peano.cafeobj" || fail "pipe not written"

# Standard output sent to the file another FILE would be translated into: refused.
status=0
"$cli" --strict - peano.obj < peano.obj > peano.cafeobj 2> err || status=$?
[ "$status" -eq 2 ] || { cat err; fail "exit status $status for two translations into one file"; }

# A named pipe's warning shows its source line, read again from what was kept of it.
mkfifo m.pipe
printf 'obj A is\n  sort S .\n  eq x = x .\nendo\n' > m.pipe &
"$cli" --strict --check m.pipe 2> err || fail "exit status $? checking a named pipe"
wait
grep -qx '  eq x = x .' err || { cat err; fail "no source line for the named pipe's warning"; }

# Many jobs under a low limit on open files: every file is still translated.
mkdir batch
for i in $(seq 60); do cp "$fixtures/peano.obj" "batch/m$i.obj"; done
(ulimit -n 40 && exec "$cli" --strict -j 128 batch/*.obj) || fail "exit status $? under ulimit -n 40"
for i in $(seq 60); do
  cmp -s "batch/m$i.cafeobj" "$fixtures/peano.cafeobj" || fail "batch/m$i.cafeobj differs"
done
echo "descriptors: closed streams, /dev/stdout and a low file limit all handled"
