#!/usr/bin/env bash
# Where the real program's window opens on a 1280 x 800 screen, as a new user meets it: centred at the
# usual size, and at twice the size (QT_SCALE_FACTOR=2), where it is taller than the screen, with its
# top edge on the screen and still centred across.
#   window_placement.sh <program>
set -euo pipefail
program=$1
export XVFB_SCREEN=1280x800x24
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb
app=
cleanup() { if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi; stop_xvfb; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

# scale, then the expected left, top, width and height in screen pixels
for case in "1 429 159 421 481" "2 218 0 842 962"; do
  read -r scale left top width height <<<"$case"
  QT_SCALE_FACTOR=$scale "$program" &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || fail "no window at scale $scale"
  sleep 0.3
  geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
                                           /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  [ "$geometry" = "$left $top $width $height" ] ||
    fail "at scale $scale the window is at $geometry (left top width height), not $left $top $width $height"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=
done
echo "1 passed, 0 failed"
