#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each warning of objcafe against the CafeOBJ interpreter: a module with the cause gets the
# warning, and the interpreter refuses its translation as the warning says (text after the
# module's end: the interpreter, asked for the module that followed, does not know it); the
# same module without the cause gets no warning, and its translation loads cleanly. Exits 77
# (skipped) without an interpreter.
set -euo pipefail

objcafe=$1

if ! command -v cafeobj >/dev/null; then
  echo "cafeobj is not installed; skipping"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# name | module with the cause | its warning | the interpreter's refusal | module without it
# | a command for the interpreter after loading either (optional)
cases=(
  'builtin|obj NAT is sorts Nat . op 0 : -> Nat . endo|warn.obj:1:5: warning: module name "NAT" is a built-in module|Module NAT is protected!|obj NATS is sorts Nat . op 0 : -> Nat . endo'
  'mixfix|obj U is sorts N . op z : -> N . op s_ : N -> N . eq s_(z) = z . endo|warn.obj:1:37: warning: operator name "s_" holds "_"|No possible parse for LHS|obj U is sorts N . op z : -> N . op s : N -> N . eq s(z) = z . endo'
  'strategy|obj T is sorts N . op z : -> N . op s : N -> N [strat (2 0)] . endo|warn.obj:1:56: warning: strategy number 2 is outside -1..1|invalid strategy (2 0)|obj T is sorts N . op z : -> N . op s : N -> N [strat (1 0)] . endo'
  $'byte|obj B is sorts N\xe9 . endo|warn.obj:1:17: warning: byte 0xE9 in the name|cannot be decoded|obj B is sorts Ne . endo'
  'operator|obj U is sorts N . op z : -> N . eq z = g . endo|warn.obj:1:41: warning: operator "g" is not declared|No possible parse for RHS|obj U is sorts N . op z : -> N . op g : -> N . eq z = g . endo'
  'arity|obj U is sorts N . op z : -> N . op s : N -> N . eq s(z) = s(z,z) . endo|warn.obj:1:60: warning: operator "s" is used with 2 arguments|No possible parse for RHS|obj U is sorts N . op z : -> N . op s : N -> N . eq s(z) = s(s(z)) . endo'
  'rank sort|obj U is sorts N . op s : M -> N . endo|warn.obj:1:27: warning: sort "M" is not declared|no such sort M|obj U is sorts N M . op s : M -> N . endo'
  'variable sort|obj U is sorts N . op s : N -> N . eq s(X:M) = s(s(X)) . endo|warn.obj:1:43: warning: sort "M" is not declared|no such sort: M|obj U is sorts N . op s : N -> N . eq s(X:N) = s(s(X)) . endo'
  'after the end|mod! U { [N] } mod! V { [M] }|warn.obj:1:16: warning: text after the end of the module|undefined module? (V)|mod! V { [M] }|select V .'
)

# The interpreter's transcript after loading FILE and running COMMAND, if any.
load() {
  printf 'in %s\n%s\nquit\n' "$1" "${2:-}" | timeout 120 cafeobj -q 2>&1
}

status=0
fail() {
  echo "$name: $1"
  status=1
}

for case in "${cases[@]}"; do
  IFS='|' read -r name module warning refusal clean command <<<"$case"

  printf '%s' "$module" >warn.obj
  rm -f warn.cafeobj
  if ! "$objcafe" --strict warn.obj 2>warn.err; then fail "not translated: $(cat warn.err)"; continue; fi
  if [ "$(head -n 1 warn.err | cut -c 1-${#warning})" != "$warning" ]; then
    fail "expected the warning '$warning', got: $(cat warn.err)"
  fi
  transcript=$(load warn.cafeobj "$command")
  if ! grep -qF -- "$refusal" <<<"$transcript"; then
    fail "the interpreter did not say '$refusal':"
    printf '%s\n' "$transcript"
  fi

  printf '%s' "$clean" >warn.obj
  rm -f warn.cafeobj
  if ! "$objcafe" --strict warn.obj 2>warn.err || [ -s warn.err ]; then
    fail "the module without the cause: $(cat warn.err)"
  fi
  transcript=$(load warn.cafeobj "$command")
  if grep -nE '\[(Error|Warning)\]|exception' <<<"$transcript"; then
    fail "the interpreter refused the module without the cause:"
    printf '%s\n' "$transcript"
  fi
done
exit "$status"
