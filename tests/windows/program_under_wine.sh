#!/usr/bin/env bash
# The real Sorvanto.exe under Wine, in the run's session (wine_session.sh), from a folder whose path
# holds Chinese characters and a space, with a Sound folder of its own: every item says a tone, so the
# null sink tells which item played. As a user would:
#   - the window's caption and size;
#   - Tab four times from the start (退出 has the focus) reaches the hidden player, whose Play (Space)
#     gives the error box "No MCI device open."; Enter closes it;
#   - Shift+Tab back to the list, Home plays item 1 (440 Hz); Down plays item 2 (660 Hz, 3 s), which
#     Down cuts off with item 3 (880 Hz); Down on item 4, whose voice is missing, gives an error box,
#     Enter closes it and Down plays item 5 (550 Hz);
#   - Ctrl+F and "jichang" open the find bar, Ctrl+Enter the large display: screenshots of both are
#     kept in SCREENSHOT_DIR, to be looked at for the program's own font;
#   - Shift+Tab to 退出 and Space end the program with exit code 0.
#   program_under_wine.sh <Sorvanto.exe> <SCREENSHOT_DIR>
set -euo pipefail
program=$1
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_test.sh"
for tool in xdotool xwininfo sox lame parec import python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

folder="$work/旅行 韩语/Sorvanto"
mkdir -p "$folder/Sound" "$shots"
cp "$program" "$folder/Sorvanto.exe"
voice() { # voice <item> <Hz> <seconds>
  sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth "$3" sine "$2" vol 0.5
  lame --quiet -m m -b 48 "$work/tone.wav" "$folder/Sound/$1.mp3"
}
voice 1 440 1.0
voice 2 660 3.0
voice 3 880 0.6
voice 5 550 0.6
for item in $(seq 6 1131); do ln -s 5.mp3 "$folder/Sound/$item.mp3"; done

start_listening
start_program "$folder/Sorvanto.exe"
name=$(xdotool getwindowname "$window")
[ "$name" = "Sorvanto1.0.20131108" ] || fail "caption is '$name'"
size=$(window_size "$window")
echo "window: $size"
[ "$size" = "421x481" ] || fail "the window is $size, not 421x481"

xdotool key Tab Tab Tab Tab space
box=$(wait_for_box) || fail "Space on the hidden player gave no error box"
import -window root "$shots/no-mci-device.png"
xdotool key Return
gone "$box" || fail "Enter did not close the error box"

xdotool key shift+Tab Home; sleep 1.5          # item 1, heard whole
xdotool key Down; sleep 0.8                    # item 2, cut off by
xdotool key Down; sleep 1.2                    # item 3
xdotool key Down                               # item 4: no voice
box=$(wait_for_box) || fail "item 4's missing voice gave no error box"
import -window root "$shots/missing-voice.png"
xdotool key Return
gone "$box" || fail "Enter did not close the missing voice's box"
xdotool key Down; sleep 1.5                    # item 5
stop_listening
cp "$work/heard.raw" "$shots/heard.raw" # kept beside the screenshots, to listen to when this fails
python3 "$here/tones.py" "$work/heard.raw" 440 "660<1.5" 880 550 || fail "not the tones of items 1, 2 (cut off), 3 and 5"

xdotool key ctrl+f
xdotool type --delay 60 jichang
sleep 1
import -window root "$shots/find-bar.png"
xdotool key Escape ctrl+Return
sleep 1
large=$(xdotool search --onlyvisible --name . | grep -vx "$window" | head -n 1) || true
[ -n "$large" ] || fail "Ctrl+Enter showed no large display"
import -window root "$shots/large-display.png"
xdotool key Escape
gone "$large" || fail "Esc did not close the large display"

xdotool key shift+Tab shift+Tab shift+Tab space
end_program || fail "退出 did not end the program with exit code 0"
echo "screenshots: $shots"
echo "1 passed, 0 failed"
