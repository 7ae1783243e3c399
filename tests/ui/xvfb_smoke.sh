#!/usr/bin/env bash
# The real program on a real X server: one top-level window, caption, client size, fixed size, no
# maximise button, and Enter on the focused Exit button ends it with exit code 0.
#   xvfb_smoke.sh <program>
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb
app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; stop_xvfb; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || fail "no window appeared"
[ "$(xdotool search --onlyvisible --pid "$app" | wc -l)" -eq 1 ] || fail "more than one visible top-level window"

name=$(xdotool getwindowname "$window")
[ "$name" = "Sorvanto1.0.20131108" ] || fail "caption is '$name'"
geometry=$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "421x481" ] || fail "client area is $geometry"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints" | grep -q "minimum size: 421 by 481" || fail "minimum size hint missing: $hints"
echo "$hints" | grep -q "maximum size: 421 by 481" || fail "maximum size hint missing: $hints"
! xprop -id "$window" WM_TRANSIENT_FOR | grep -q "window id" || fail "main window is transient"

xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key Return
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "program still running after Enter on Exit"
code=0; wait "$app" || code=$?
app=
[ "$code" -eq 0 ] || fail "exit code $code"
echo "1 passed, 0 failed"
