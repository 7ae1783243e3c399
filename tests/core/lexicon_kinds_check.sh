#!/usr/bin/env bash
# The build's check of the lexicon files takes every kind the program declares, wherever the
# declaration puts it, and refuses one it does not declare.
#   lexicon_kinds_check.sh <embed-lexicon.cmake> <KoreanLexiconKinds.h>
set -euo pipefail
script=$1 kinds=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
embed() { cmake -DLEXICON="$1" -DOUTPUT="$dir/out.cpp" -DSYMBOL=kText -P "$script" >"$dir/log" 2>&1; }
names=$(grep -o 'X([A-Za-z]*, "[a-z-]*")' "$kinds" | sed 's/.*"\(.*\)")/\1/')
count=$(echo "$names" | wc -l)
[ "$count" -ge 10 ] || { echo "FAIL: read only $count kinds from $kinds"; exit 1; }
for name in $names; do
  echo "가|나 $name" >>"$dir/all.txt"
done
embed "$dir/all.txt" || { cat "$dir/log"; echo "FAIL: a declared kind was refused"; exit 1; }
echo "가|나 no-such-kind" >"$dir/bad.txt"
if embed "$dir/bad.txt" || ! grep -q 'unknown kind "no-such-kind"' "$dir/log"; then
  cat "$dir/log"; echo "FAIL: an undeclared kind was taken"; exit 1
fi
echo "$count kinds, all taken"
