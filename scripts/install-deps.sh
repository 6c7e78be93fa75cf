#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages objcafe needs, when any is missing.
#
#   scripts/install-deps.sh build   what building and running the program need (run.sh)
#   scripts/install-deps.sh [test]  that, and every tool the tests and checks use (test.sh):
#                                   test and benchmark libraries, clang with the fuzzer and
#                                   sanitizer runtimes, clang-format, clang-tidy, packaging
#                                   tools and lintian, the CafeOBJ interpreter,
#                                   bash-completion
set -euo pipefail

packages=(cmake ninja-build g++)
case "${1:-test}" in
  build) ;;
  test)
    packages+=(
      clang libclang-rt-14-dev
      googletest libgtest-dev libbenchmark-dev
      clang-format clang-tidy
      dpkg-dev file lintian
      cafeobj bash-completion
    )
    ;;
  *)
    echo "usage: $0 [build|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
