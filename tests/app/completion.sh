#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of objcafe completes its options and the languages of --to.
# Exits 77 (skipped) without the bash-completion package.
set -uo pipefail

completion=$1
framework=/usr/share/bash-completion/bash_completion
if [ ! -f "$framework" ]; then
  echo "bash-completion is not installed; skipping"
  exit 77
fi
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$completion"

status=0
# The completions of the last word of LINE.
check() {
  local line=$1 expected=$2
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _objcafe
  local got="${COMPREPLY[*]}"
  if [ "$got" != "$expected" ]; then
    echo "completing '$line': expected '$expected', got '$got'"
    status=1
  fi
}

check "objcafe --to " "cafeobj obj"
check "objcafe --to o" "obj"
check "objcafe --ver" "--verbose --version"
check "objcafe --no" "--no-warnings"
check "objcafe --st" "--strict"
check "objcafe --help " ""
exit "$status"
