#!/usr/bin/env bash
# The large display opens on the monitor that holds the main window. The real program on one X screen
# of 2560 x 800 split into two monitors side by side (xrandr --setmonitor), as a desk with two screens
# shows it: the window is moved onto one monitor, a row is clicked, Ctrl+Enter shows it large, and the
# display must stand centred on that same monitor. Both monitors in turn, so whichever one Qt takes for
# the primary, one case shows a display that follows the window.
#   large_display_monitor.sh <program>
set -euo pipefail
program=$1
export XVFB_SCREEN=2560x800x24
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-monitors.XXXXXX")
app=
holder=
cleanup() {
  for pid in $app $holder; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

# The program beside a Sound folder with the first item's recording, so the click plays it and opens no
# error box. It plays into run_with_pulse.sh's null sink: with no sound at all, the first selection
# would open the box that says why.
mkdir -p "$work/app/Sound"
cp "$program" "$work/app/sorvanto"
sox -n -r 22050 -c 1 -b 16 "$work/1.wav" synth 0.2 sine 440 vol 0.5
lame --quiet -m m -b 48 "$work/1.wav" "$work/app/Sound/1.mp3"

start_xvfb
# The X server forgets the monitors when its last client leaves, so one client stays connected. The
# screen's one output goes to the left monitor, so no third monitor spans both.
xprop -root -spy >"$work/holder.txt" 2>&1 &
holder=$!
for _ in $(seq 50); do [ -s "$work/holder.txt" ] && break; sleep 0.1; done # it prints once connected
xrandr --setmonitor left 1280/338x800/211+0+0 screen >/dev/null
xrandr --setmonitor right 1280/338x800/211+1280+0 none
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "the X server did not take two monitors"

# monitor, where the window is moved to (left top), then the centre the display must have
for case in "left 100 150 640 400" "right 1700 150 1920 400"; do
  read -r monitor left top centre_x centre_y <<<"$case"
  "$work/app/sorvanto" &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || fail "no window ($monitor)"
  xdotool windowmove --sync "$window" "$left" "$top"
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool mousemove --window "$window" 100 45 click 1
  sleep 0.3
  xdotool key ctrl+Return
  display=
  for _ in $(seq 50); do
    display=$(xdotool search --onlyvisible --pid "$app" | grep -vx "$window" | head -n 1) && [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || fail "Ctrl+Enter showed nothing with the window on the $monitor monitor"
  sleep 0.3
  read -r x y width height < <(xwininfo -id "$display" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
                                                           /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  at_x=$((x + width / 2)) at_y=$((y + height / 2))
  if [ $((at_x - centre_x)) -gt 2 ] || [ $((centre_x - at_x)) -gt 2 ] ||
     [ $((at_y - centre_y)) -gt 2 ] || [ $((centre_y - at_y)) -gt 2 ]; then
    fail "with the window on the $monitor monitor the display is centred at $at_x,$at_y, not $centre_x,$centre_y"
  fi
  [ "$width" -le 1280 ] || fail "the display is $width wide, wider than one monitor"
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=
done
echo "1 passed, 0 failed"
