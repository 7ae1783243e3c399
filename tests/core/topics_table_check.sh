#!/usr/bin/env bash
# The build refuses a topic table whose rows are not rows of the list, or not in increasing order, or
# whose topics are not each under exactly one stage, and takes the shipped one.
#   topics_table_check.sh <embed-topics.cmake> <phrases.txt> <topics.txt>
set -euo pipefail
script=$1 phrases=$2 shipped=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
embed() { cmake -DTOPICS="$1" -DPHRASES="$phrases" -DOUTPUT="$dir/out.cpp" -P "$script" >"$dir/log" 2>&1; }
embed "$shipped" || { cat "$dir/log"; echo "FAIL: the shipped table was refused"; exit 1; }
grep -q kTopicsText "$dir/out.cpp" || { echo "FAIL: no source written"; exit 1; }
rows=$(wc -l <"$phrases")
fail=0
while IFS='|' read -r name table why; do
  printf '%b' "$table" >"$dir/topics.txt"
  if embed "$dir/topics.txt"; then
    echo "FAIL: $name was taken"; fail=1
  elif ! grep -q "$why" "$dir/log"; then
    cat "$dir/log"; echo "FAIL: $name refused without saying \"$why\""; fail=1
  fi
done <<TABLES
row past the end|= A\n1\n$((rows + 1))\n|is not in the phrase list
row zero|= A\n0\n|is not in the phrase list
out of order|= A\n1\n61\n40\n|does not stand below
repeated|= A\n1\n61\n61\n|does not stand below
repeated in the next stage|= A\n1\n61\n= B\n61\n|does not stand below
not a row|= A\n1\nsixty\n|a topic is its first row
topic before any stage|1\n= A\n61\n|under no stage
stage without topics|= A\n= B\n1\n|"A" has no topic
last stage without topics|= A\n1\n= B\n|"B" has no topic
stage named twice|= A\n1\n= A\n61\n|named twice
stage without a name|=\n1\n|a stage is
no stage at all|# nothing\n|no stage
TABLES
exit $fail
