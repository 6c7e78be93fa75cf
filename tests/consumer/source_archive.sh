#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the source archive that `cpack --config CPackSourceConfig.cmake` makes from a
# configured build: it holds exactly the project's files, owned by root, in name order, and
# a second run makes the same bytes; unpacked on its own, without git, its checks list the
# same files, its format check passes, and it configures and builds a program that
# translates tests/fixtures/nat.obj through the dialogue into tests/fixtures/nat.cafeobj.
#
#   tests/consumer/source_archive.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
top="objcafe-$version"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "source archive: $*" >&2
  exit 1
}

quiet() {
  if ! "$@" >"$work/step.log" 2>&1; then
    cat "$work/step.log" >&2
    fail "failed: $*"
  fi
}

echo "source archive: make it twice and compare its files with the project's"
quiet cpack --config "$build/CPackSourceConfig.cmake" -B "$work/package"
archive="$work/package/$top.tar.gz"
[ -f "$archive" ] || fail "cpack made no $top.tar.gz"
# A second run, a second later: the time of the run must not show in the archive.
sleep 1
quiet cpack --config "$build/CPackSourceConfig.cmake" -B "$work/again"
cmp "$archive" "$work/again/$top.tar.gz" || fail "two runs made different archives"
tar -tzf "$archive" >"$work/entries"
owners=$(tar -tvzf "$archive" | awk '$2 != "0/0"')
[ -z "$owners" ] || fail "entries not owned by root: $owners"
LC_ALL=C sort -c "$work/entries" || fail "entries not in name order"
grep -v "^$top/" "$work/entries" && fail "entries outside $top/"
grep -E "^$top/(build[^/]*|\\.git|\\.cache|Testing|_CPack_Packages)(/|$)" "$work/entries" &&
  fail "build trees, version control or packages in the archive"
grep -v '/$' "$work/entries" | sed "s|^$top/||" | LC_ALL=C sort >"$work/archived"
"$root/scripts/list-files.sh" | tr '\0' '\n' | LC_ALL=C sort >"$work/project"
missing=$(LC_ALL=C comm -13 "$work/archived" "$work/project")
[ -z "$missing" ] || fail "project files missing from the archive: $missing"
extra=$(LC_ALL=C comm -23 "$work/archived" "$work/project")
[ -z "$extra" ] || fail "files outside the project in the archive: $extra"

echo "source archive: unpack it, check it and build the program without git"
tar -xzf "$archive" -C "$work"
tree="$work/$top"
(cd "$tree" && scripts/list-files.sh) | tr '\0' '\n' | LC_ALL=C sort >"$work/listed"
cmp -s "$work/archived" "$work/listed" || fail "scripts/list-files.sh in the archive lists other files"
quiet "$tree/scripts/check-format.sh"
# Unoptimised and without debug information: the quickest build that proves the sources.
quiet cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=
quiet cmake --build "$tree/build" --target objcafe-cli

mkdir "$work/run"
cp "$root/tests/fixtures/nat.obj" "$work/run/"
(cd "$work/run" && printf 'nat.obj\n' | "$tree/build/app/objcafe") >"$work/dialogue.out" ||
  fail "the program built from the archive failed"
cmp "$root/tests/fixtures/nat.cafeobj" "$work/run/nat.cafeobj" ||
  fail "the program built from the archive translates nat.obj differently"
echo "source archive: complete, and it builds and translates without git"
