#!/usr/bin/env bash
# Takes a picture of the running window on a private virtual display, for the README.
#   scripts/screenshot.sh [output.png] [extra keys for xdotool, e.g. "Tab Tab Tab Down Down"]
# SCREENSHOT_AREA=screen takes the whole screen instead, with any other window the keys opened.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
keys=${2:-}
program=${SORVANTO_PROGRAM:-build/release/src/ui/sorvanto}
source scripts/xvfb.sh
source tests/support/pulse.sh
start_xvfb
app=
cleanup() { if [ -n "$app" ]; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true; fi; stop_pulse; stop_xvfb; }
trap cleanup EXIT
# A key that selects an item plays it: into a private null sink, as no speaker is wanted here, and
# without the box that tells a session with no sound at all why nothing is heard.
start_pulse
"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sorvanto' | head -n 1)
# With no window manager nothing makes the window active: a click on its first tab (the page already
# shown) does, as a user's would, and leaves the keyboard on the tabs.
xdotool mousemove --window "$window" 20 15 click 1
sleep 0.5
for k in $keys; do xdotool key --delay 60 "$k"; done
sleep 1
mkdir -p "$(dirname "$out")"
if [ "${SCREENSHOT_AREA:-window}" = screen ]; then import -window root "$out"; else import -window "$window" "$out"; fi
echo "screenshot: $out"
