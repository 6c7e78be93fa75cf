#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks objcafe as users get it, from a build that is already built:
#  1. `cmake --install` into a temporary prefix; a separate CMake project finds the package
#     of exactly the project version with find_package(objcafe), links objcafe::objcafe and
#     prints a translation;
#  2. cpack makes the .deb; lintian finds no error and no warning in it, its version, its
#     changelog and its man page carry the project version, and its files, unpacked with
#     dpkg-deb, run one dialogue.
# Both translations must equal tests/fixtures/nat.cafeobj byte for byte.
#
#   tests/consumer/run.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
expected="$root/tests/fixtures/nat.cafeobj"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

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
  -DCMAKE_PREFIX_PATH="$work/prefix" -DOBJCAFE_EXPECTED_VERSION="$version"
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
[ "$(dpkg-deb -f "${debs[0]}" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -f "${debs[0]}" Depends | grep -q 'libc6' || fail "no dependency on the C library"

command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"
status=0
lintian --fail-on error,warning "${debs[0]}" >"$work/lintian.out" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.out"; then
  cat "$work/lintian.out" >&2
  fail "lintian reports errors or warnings on the package"
fi

dpkg-deb -x "${debs[0]}" "$work/root"
doc="$work/root/usr/share/doc/objcafe"
[ -f "$doc/copyright" ] || fail "no copyright file in the package"
gzip -dc "$doc/changelog.gz" >"$work/changelog"
[ "$(head -n 1 "$work/changelog")" = "objcafe ($version) unstable; urgency=medium" ] ||
  fail "the changelog does not start with release $version"
gzip -dc "$work/root/usr/share/man/man1/objcafe.1.gz" >"$work/objcafe.1"
grep -q "^\.TH OBJCAFE 1 [0-9-]* \"objcafe $version\" " "$work/objcafe.1" ||
  fail "the man page's header does not name version $version"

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
