# SPDX-License-Identifier: MIT
# Set-up shared by the benchmark scripts, which source it after setting $root:
#   needCommands PACKAGE...   installs each Debian package whose command of the same name is
#                             missing (time, valgrind, bc)
#   releaseTree TARGET...     installs the project's packages, builds the targets in the Release
#                             tree ($build: build-release, or OBJCAFE_BENCH_BUILD) and makes a
#                             scratch folder, $work, removed on exit

needCommands() {
  local missing=() command
  for command in "$@"; do
    type -P "$command" >/dev/null || missing+=("$command")
  done
  if ((${#missing[@]})); then apt-get update -qq && apt-get install -y -qq "${missing[@]}"; fi
}

releaseTree() {
  "$root/scripts/install-deps.sh" >/dev/null
  build="${OBJCAFE_BENCH_BUILD:-$root/build-release}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOBJCAFE_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target "$@" >/dev/null
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}
