#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks objcafe as users get it, from a build that is already built:
#  1. `cmake --install` into a temporary prefix; a separate CMake project finds the package
#     with find_package(objcafe), links objcafe::objcafe and prints a translation;
#  2. cpack makes the .deb; its files, unpacked with dpkg-deb, run one dialogue.
# Both translations must equal tests/fixtures/nat.cafeobj byte for byte.
#
#   tests/consumer/run.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
expected="$root/tests/fixtures/nat.cafeobj"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "consumer: $*" >&2
  exit 1
}

# Runs a step quietly; shows its output only when it fails.
quiet() {
  if ! "$@" >"$work/step.log" 2>&1; then
    cat "$work/step.log" >&2
    fail "failed: $*"
  fi
}

echo "consumer: install into a temporary prefix and build a program against it"
quiet cmake --install "$build" --prefix "$work/prefix"
quiet cmake -S "$root/tests/consumer" -B "$work/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$work/prefix"
quiet cmake --build "$work/consumer"
"$work/consumer/print_translation" >"$work/library.out"
cmp "$expected" "$work/library.out" || fail "the library's translation differs from $expected"
[ -f "$work/prefix/share/man/man1/objcafe.1.gz" ] || [ -f "$work/prefix/share/man/man1/objcafe.1" ] ||
  fail "no man page installed"
[ -f "$work/prefix/share/bash-completion/completions/objcafe" ] || fail "no bash completion installed"

echo "consumer: build the Debian package and run its program"
quiet cpack --config "$build/CPackConfig.cmake" -B "$work/package"
debs=("$work"/package/objcafe_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no objcafe .deb"
[ "$(dpkg-deb -f "${debs[0]}" Package)" = objcafe ] || fail "wrong package name"
dpkg-deb -f "${debs[0]}" Depends | grep -q 'libc6' || fail "no dependency on the C library"
dpkg-deb -x "${debs[0]}" "$work/root"

mkdir "$work/run"
cp "$root/tests/fixtures/nat.obj" "$work/run/x.obj"
status=0
(cd "$work/run" && printf 'x.obj\n' | "$work/root/usr/bin/objcafe") >"$work/dialogue.out" || status=$?
[ "$status" -eq 0 ] || fail "the packaged program exited with status $status"
printf '%s\n%s\n\n%s%s\n' \
  '*********************************************************' \
  'A Translator of OBJ programs to CafeOBJ programs' \
  'Enter file name to process? ' \
  ">>>File: 'x.cafeobj' successfully generated." >"$work/dialogue.expected"
cmp "$work/dialogue.expected" "$work/dialogue.out" || fail "unexpected dialogue from the packaged program"
cmp "$expected" "$work/run/x.cafeobj" || fail "the packaged program's translation differs from $expected"

echo "consumer: the installed library and the packaged program translate as expected"
