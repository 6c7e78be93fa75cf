#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Real OBJ files through objcafe and the CafeOBJ interpreter:
#   bench/corpus.sh [folder]        (default /work/shared/corpus/obj)
# Translates every *.obj file of a scratch copy of the folder tree (the default mode, each
# file beside itself, so that «in» finds the translations of the files it names), loads each
# translation in `cafeobj -q` from its own folder, and prints per file whether it was
# translated (with its warnings' count), whether it loads with no [Error] (else the errors),
# and each result its authors stated met or not: `***> should be: X` after a reduction, and
# `red A == B .`, which should give true. Results are compared as sequences of alphanumeric
# tokens ("{1,2,3}" is 1 2 3); "met up to order" is the same tokens in another order (the
# interpreter prints AC terms in its own order). Then the totals.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="$(cd "${1:-/work/shared/corpus/obj}" && pwd)"

source "$root/bench/release_tree.sh"
needCommands cafeobj python3
releaseTree objcafe-cli
cli="$build/app/objcafe"
cp -r "$folder" "$work/tree"
cd "$work/tree"
mapfile -t files < <(find . -name '*.obj' -type f | sed 's|^\./||' | LC_ALL=C sort)

# What the interpreter printed, read for errors, reductions and stated results.
report=$(
  cat <<'EOF'
import re, sys

lines = sys.stdin.read().splitlines()
errors, checks = [], []
result = None       # the last reduction's result, until an expectation takes it
reading = None      # the result being read, line by line
equality = False    # whether the reduction being read is «A == B»

def top_level_equality(term):
    depth = 0
    for token in term:
        if token == "(":
            depth += 1
        elif token == ")":
            depth -= 1
        elif token == "==" and depth == 0:
            return True
    return False

def echoed_tokens(echo):
    # "((1 + 2) == 3):Bool": the term in its parentheses, then its sort.
    echo = re.sub(r"\):[^():]*$", ")", echo.strip())
    if echo.startswith("(") and echo.endswith(")"):
        echo = echo[1:-1]
    return re.findall(r"\(|\)|[^\s()]+", echo)

def tokens(text):
    return re.findall(r"[A-Za-z0-9]+", text)

def verdict(want, got):
    term = re.sub(r"\):[^():]*$", ")", got)
    if tokens(want) == tokens(term):
        return "met"
    if sorted(tokens(want)) == sorted(tokens(term)):
        return "met up to order"
    return "NOT MET"

def close_result():
    global reading, result, equality
    if reading is None:
        return
    got = " ".join(reading)
    if equality:
        checks.append(("met" if got == "(true):Bool" else "NOT MET", "true (A == B)", got))
    else:
        result = got
    reading, equality = None, False

for line in lines:
    if re.search(r"\[Error\]|PANIC|Caught an exception|fatal error|Control stack exhausted", line):
        errors.append(line.strip()[:160])
    unparsed = re.search(r'Could not parse the reduction target \((.*)\)', line)
    if unparsed and top_level_equality(re.findall(r'"((?:[^"\\]|\\.)*)"', unparsed.group(1))):
        checks.append(("NOT MET", "true (A == B)", "(no parse)"))
    echo = re.search(r"-- (?:reduce|execute) in .*? : (.*)$", line)
    if echo:
        close_result()
        reading, result = [], None
        equality = top_level_equality(echoed_tokens(echo.group(1)))
        continue
    if reading is not None:
        if re.match(r"\(\d+\.\d+ sec for parse", line) or "[Error]" in line or "**>" in line:
            close_result()
        else:
            reading.append(line.strip())
            continue
    stated = re.search(r"\*\*> should be:(.*)", line)
    if stated:
        want = stated.group(1).strip()
        checks.append(("NOT MET", want, "(no result)") if result is None
                      else (verdict(want, result), want, result))
        result = None
close_result()
if not any("Leaving CafeOBJ" in line for line in lines):
    errors.append("the interpreter did not finish (stopped after 120 s)")

# What the OBJ file states, for the expectations the interpreter never reached: a file stops
# at its first error. Reductions are looked for one line at a time.
stated_should, stated_equal = 0, 0
for line in open(sys.argv[1], encoding="latin-1"):
    if re.search(r"\*\*\*> *should be:", line):
        stated_should += 1
    reduction = re.match(r"\s*(?:red|reduce)\s+(.*?)\s\.(?:\s|$)", line)
    if reduction:
        term = re.sub(r"^in\s.*?\s:\s", "", reduction.group(1))
        if top_level_equality(re.findall(r"\(|\)|,|[^\s(),]+", term)):
            stated_equal += 1
seen_equal = sum(want == "true (A == B)" for _, want, _ in checks)
seen_should = len(checks) - seen_equal
checks += [("NOT MET", "true (A == B)", "(not reached)")] * max(0, stated_equal - seen_equal)
checks += [("NOT MET", "(a stated result)", "(not reached)")] * max(0, stated_should - seen_should)

print("  loads with no error" if not errors else "  %d error(s) loading" % len(errors))
for error in errors:
    print("     error: " + error)
for v, want, got in checks:
    print("     %-15s should be: %-16s got: %s" % (v, want, got))
print("TOTALS %d %d %d %d" % (0 if errors else 1, len(checks),
      sum(v == "met" for v, _, _ in checks), sum(v == "met up to order" for v, _, _ in checks)))
EOF
)

# Every file is translated before any is loaded: a file reads in the translations of others.
declare -A outputs notes
for file in "${files[@]}"; do
  name=$(basename "$file")
  output="$(dirname "$file")/${name%%.*}.cafeobj"
  status=0
  "$cli" "$file" 2>"$work/stderr" || status=$?
  if [ "$status" -eq 0 ] && [ -f "$output" ]; then
    outputs[$file]=$output
    notes[$file]="translated ($(grep -c ': warning: ' "$work/stderr" || true) warning(s))"
  else
    notes[$file]="not translated"$'\n'"$(grep -E ': error: |^objcafe: ' "$work/stderr" | sed 's/^/     /')"
  fi
done

translated=0 loading=0 expectations=0 met=0 upToOrder=0
for file in "${files[@]}"; do
  echo "== $file: ${notes[$file]}"
  output=${outputs[$file]:-}
  [ -n "$output" ] || continue
  translated=$((translated + 1))
  lines=$(
    printf 'in %s\nquit\n' "$(basename "$output")" |
      (cd "$(dirname "$output")" && timeout 120 cafeobj -q 2>&1) | python3 -c "$report" "$file" || true
  )
  grep -v '^TOTALS ' <<<"$lines" || true
  read -r _ loads stated metHere upToOrderHere <<<"$(grep '^TOTALS ' <<<"$lines" || echo 'TOTALS 0 0 0 0')"
  loading=$((loading + loads))
  expectations=$((expectations + stated))
  met=$((met + metHere))
  upToOrder=$((upToOrder + upToOrderHere))
done

echo
printf 'files %d, translated %d, loading with no error %d\n' "${#files[@]}" "$translated" "$loading"
printf 'expectations %d, met %d, met up to order %d, not met %d\n' "$expectations" "$met" \
  "$upToOrder" $((expectations - met - upToOrder))
