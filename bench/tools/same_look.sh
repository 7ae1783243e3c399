#!/usr/bin/env bash
# Checks that two builds of the program look the same, pixel for pixel: the whole screen of a private
# Xvfb with each program's window, on the list page and on the About page (Tab Tab Right), through
# scripts/screenshot.sh. Exit code 0 only when every picture matches; the pictures stay in OUT_DIR.
#
#   bench/tools/same_look.sh OUT_DIR BEFORE_PROGRAM AFTER_PROGRAM
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1 before=$2 after=$3
mkdir -p "$out"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR XVFB_SCREEN=800x600x24 SCREENSHOT_AREA=screen
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
status=0
for page in list:"" about:"Tab Tab Right"; do
  name=${page%%:*} keys=${page#*:}
  SORVANTO_PROGRAM=$before "$root/scripts/screenshot.sh" "$out/$name-before.png" "$keys" >/dev/null
  SORVANTO_PROGRAM=$after "$root/scripts/screenshot.sh" "$out/$name-after.png" "$keys" >/dev/null
  differing=$(compare -metric AE "$out/$name-before.png" "$out/$name-after.png" null: 2>&1) || true
  echo "$name page: $differing pixels differ"
  [ "$differing" = 0 ] || status=1
done
exit $status
