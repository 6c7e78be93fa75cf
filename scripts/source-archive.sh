#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the source archive OUTPUT (a .tar.gz): the project's files (scripts/list-files.sh:
# what git tracks, or every file of an unpacked archive) under the folder NAME/, in name
# order, owned by root, with the modification time DATE (a date tar understands; the
# variable SOURCE_DATE_EPOCH overrides it) and no time in the gzip header, so that the
# same files make the same archive byte for byte. `cpack --config CPackSourceConfig.cmake`
# runs it.
#
#   scripts/source-archive.sh OUTPUT NAME DATE
set -euo pipefail
output=$1
name=$2
date=$3
cd "$(dirname "$0")/.."

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  date="@$SOURCE_DATE_EPOCH"
fi
scripts/list-files.sh |
  tar --create --no-recursion --null --files-from=- --sort=name --format=gnu \
    --owner=0 --group=0 --numeric-owner --mode=go-w,a+rX --mtime="$date" \
    --transform="s|^|$name/|" |
  gzip -9 --no-name >"$output.part"
mv "$output.part" "$output"
