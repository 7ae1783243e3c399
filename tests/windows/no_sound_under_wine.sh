#!/usr/bin/env bash
# The real Sorvanto.exe under Wine with no sound at all: Wine's sound driver finds no server (the
# session's is hidden from this program), so no item can be heard. As a user would:
#   - Tab three times from the start (退出 has the focus) reaches the list, Down selects item 1, whose
#     voice is there: one error box says that nothing can be heard (screenshot no-sound.png);
#   - Enter closes it, Down plays item 2 and Down item 3: no second box, the program still answers;
#   - Shift+Tab three times to 退出 and Space end the program with exit code 0.
# Whether a server that appears later is heard is up to the system: Wine picks its sound driver once
# for the program's life, Windows follows a device that is plugged in.
#   no_sound_under_wine.sh <Sorvanto.exe> <SCREENSHOT_DIR>
set -euo pipefail
program=$1
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_test.sh"
for tool in xdotool sox lame import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

folder="$work/Sorvanto"
mkdir -p "$folder/Sound" "$shots"
cp "$program" "$folder/Sorvanto.exe"
sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 0.6 sine 440 vol 0.5
lame --quiet -m m -b 48 "$work/tone.wav" "$folder/Sound/1.mp3"
for item in $(seq 2 1131); do ln -s 1.mp3 "$folder/Sound/$item.mp3"; done

# A socket nobody listens on: libpulse neither finds the session's server nor starts one of its own.
export PULSE_SERVER="unix:$work/no-server"
start_program "$folder/Sorvanto.exe"
xdotool key Tab Tab Tab Down
box=$(wait_for_box) || fail "a selection with no sound gave no error box"
import -window root "$shots/no-sound.png"
xdotool key Return
gone "$box" || fail "Enter did not close the box"
xdotool key Down
sleep 3
xdotool key Down
if box=$(wait_for_box); then
  import -window root "$shots/no-sound-again.png"
  fail "a second selection with no sound opened another box"
fi
xdotool key shift+Tab shift+Tab shift+Tab space
end_program || fail "退出 did not end the program with exit code 0"
echo "screenshots: $shots"
echo "1 passed, 0 failed"
