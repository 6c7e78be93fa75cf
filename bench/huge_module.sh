#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Translates a module bigger than the memory the run may use, and the same module broken on
# its last line, under `ulimit -v`; checks the translation against the one the model makes
# of the whole text with no limit, and the report against the model's:
#   bench/huge_module.sh [bytes] [limit_kib]      (defaults: 2 GB, 1572864 KiB)
# Needs about five times the module's size on disk (the modules, the translations, and the
# operator and equation lines the translation sets aside while it reads) and, for the model,
# seven times it in memory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bytes=${1:-2000000000}
limit=${2:-1572864}

source "$root/bench/release_tree.sh"
releaseTree objcafe-cli generate_module
cli="$build/app/objcafe"
cd "$work"
"$build/bench/generate_module" mix "$bytes" obj >huge.obj
"$build/bench/generate_module" broken "$bytes" obj >broken.obj

run_limited() {  # module: the dialogue under the limit; prints time and peak memory
  /usr/bin/time -f "%e s, peak %M KiB" -o time.txt \
    bash -c "ulimit -v $limit && printf '%s\n' '$1' | '$cli'" >dialogue.txt 2>&1 || true
  echo "$1 ($(stat -c %s "$1") bytes) under ulimit -v $limit: $(cat time.txt)"
}

# The reference: the same text through a pipe, which the translator reads whole into
# memory and translates through the model.
reference() {  # module name: the dialogue's output for it read through a pipe named ref.obj
  rm -f ref.obj && mkfifo ref.obj
  cat "$1" >ref.obj &
  printf 'ref.obj\n' | "$cli" | sed "s/ref\.obj/$1/" || true
  wait
}

run_limited huge.obj
tail -n 1 dialogue.txt
reference huge.obj >/dev/null
if cmp -s huge.cafeobj ref.cafeobj; then echo "translation: the same as the model's"; else
  echo "translation: DIFFERS from the model's"; exit 1; fi

run_limited broken.obj
reference broken.obj >reference.txt
if cmp -s dialogue.txt reference.txt; then echo "report: the same as the model's"; else
  echo "report: DIFFERS from the model's"; exit 1; fi
sed -n '4,$p' dialogue.txt
if [ -e broken.cafeobj ]; then echo "a file was written"; exit 1; fi
echo "no file written"
