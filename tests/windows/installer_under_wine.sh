#!/usr/bin/env bash
# The installer under Wine, in the run's session (wine_session.sh): a silent install (/S) puts the
# program with its voices under Program Files, a Start-menu entry and the uninstall key with the
# product's version and the installed size; the installed program starts and a voice is heard at the null sink; the silent
# uninstall then takes all of it away again, and the Wine prefix's drive and its list of programs are
# as they were before (temporary folders aside).
#   installer_under_wine.sh <setup.exe> <version>
set -euo pipefail
installer=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_test.sh"
[ -f "$installer" ] || skip "$installer is not built (cmake --build --preset windows --target windows_packages)"
for tool in xdotool parec python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

drive="$WINEPREFIX/drive_c"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvanto'
# The version record's ProductVersion, in UTF-16 as Windows keeps it.
has_version() {
  python3 - "$1" "$version" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
needle = "ProductVersion\0".encode("utf-16-le")
at = data.find(needle)
sys.exit(0 if at >= 0 and sys.argv[2].encode("utf-16-le") in data[at:at + 80] else 1)
PY
}
has_version "$installer" || fail "the installer carries no ProductVersion $version"

drive_snapshot >"$work/before.txt"
wine "$installer" /S || fail "the silent install ended with an error"
folder="$drive/Program Files/Sorvanto"
for file in Sorvanto.exe Sound/1.mp3 Sound/1131.mp3 LICENSE copyright.txt Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
has_version "$folder/Sorvanto.exe" || fail "the installed program carries no ProductVersion $version"
[ -f "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Sorvanto.lnk" ] || fail "no Start-menu entry"
registered=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
echo "$registered" | grep -q "DisplayVersion.*REG_SZ.*$version" || fail "no uninstall key with the version: $registered"
echo "$registered" | grep -q 'UninstallString.*Uninstall.exe' || fail "the uninstall key names no uninstaller"
# The size the list of programs shows, in KiB: what the folder holds, within a tenth.
size=$(echo "$registered" | sed -n 's/.*EstimatedSize *REG_DWORD *0x\([0-9a-f]*\).*/\1/p')
[ -n "$size" ] || fail "the uninstall key has no EstimatedSize"
size=$((16#$size))
held=$(($(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }') / 1024))
[ $((size * 10)) -ge $((held * 9)) ] && [ $((size * 10)) -le $((held * 11)) ] ||
  fail "EstimatedSize is $size KiB; the folder holds $held KiB"

# The installed program, as the Start menu starts it, says item 1 with its own voice.
start_listening
start_program "C:\\Program Files\\Sorvanto\\Sorvanto.exe"
xdotool key Tab Tab Tab Home
sleep 3
stop_listening
python3 - "$work/heard.raw" <<'PY' || fail "the installed program's voice was not heard"
import array, sys
left = array.array("h", open(sys.argv[1], "rb").read())[0::2]
loud = sum(1 for at in range(0, len(left) - 480, 480) if max(abs(v) for v in left[at:at + 480]) > 1000)
print(f"heard {loud * 0.01:.2f} s of sound")
sys.exit(0 if loud >= 15 else 1)
PY
xdotool key shift+Tab shift+Tab shift+Tab space
end_program || fail "the installed program did not end with exit code 0"

# The uninstaller runs a copy of itself from the temporary folder and returns at once: wait for it.
wine "$folder/Uninstall.exe" /S || fail "the silent uninstall ended with an error"
for _ in $(seq 300); do
  [ -e "$folder" ] || break
  sleep 0.1
done
[ ! -e "$folder" ] || fail "the program's folder is still there: $(ls -R "$folder" | head)"
sleep 1
drive_snapshot >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || fail "the uninstall left the above behind"
echo "1 passed, 0 failed"
