#!/usr/bin/env bash
# The installer and the uninstaller while Sorvanto runs, in the run's session (wine_session.sh). Windows
# keeps a running program's file locked, so neither may start its work then; Wine would not stop them,
# so this is where a missing check shows.
#   - Silent (/S), the installer ends with exit code 2, and the running program's file is untouched.
#   - Asked in Chinese, it says so with Retry and Cancel; Retry while Sorvanto still runs asks again,
#     Cancel ends it with exit code 2.
#   - The uninstaller, silent and run in place, ends with exit code 2; in its usual form (a copy of
#     itself) it ends having removed nothing; asked in English, it offers Retry and Cancel too.
#   - Nothing of the installed program or its entry has changed.
#   - Sorvanto closed while the prompt is up, Retry goes on to the installer's first page.
#   - Once Sorvanto has ended, the silent uninstall removes all of it.
# Screenshots of both prompts are kept in SCREENSHOT_DIR.
#   installer_with_sorvanto_running.sh <setup.exe> <version> <SCREENSHOT_DIR>
set -euo pipefail
installer=$1
version=$2
shots=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_test.sh"
source "$here/wine_processes.sh"
[ -f "$installer" ] || skip "$installer is not built (cmake --build --preset windows --target windows_packages)"
for tool in xdotool import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
mkdir -p "$shots"
folder="$WINEPREFIX/drive_c/Program Files/Sorvanto"
windows_folder='C:\Program Files\Sorvanto'
v=${version//./\\.}

# Waits up to 20 s for the uninstaller's copy (~nsu*.tmp\Un.exe) to end.
copy_ended() {
  local _ pid
  for _ in $(seq 200); do
    pid=$(for p in $(prefix_processes "$WINEPREFIX"); do { tr '\0' ' ' <"/proc/$p/cmdline"; } 2>/dev/null | grep -q '~nsu' && echo "$p"; done) || true
    [ -z "$pid" ] && return 0
    sleep 0.1
  done
  return 1
}

drive_snapshot >"$work/before.txt"
wine "$installer" /S || fail "the silent install ended with an error"
drive_snapshot >"$work/installed.txt"
start_program "$windows_folder\\Sorvanto.exe"
program_sum=$(sha256sum <"$folder/Sorvanto.exe")

code=0
wine "$installer" /S || code=$?
[ "$code" -eq 2 ] || fail "the silent install over a running Sorvanto ended with exit code $code, not 2"
kill -0 "$app" 2>/dev/null || fail "the running Sorvanto ended"
[ "$(sha256sum <"$folder/Sorvanto.exe")" = "$program_sum" ] || fail "the running program's file was replaced"

LC_ALL=zh_CN.UTF-8 wine "$installer" </dev/null >"$work/setup.log" 2>&1 &
setup=$!
box=$(find_window "Sorvanto $v 安装") || fail "the installer did not ask to close Sorvanto"
import -window "$box" "$shots/installer-sorvanto-running-zh_CN.png"
press "$box" Return # Retry, while Sorvanto still runs
gone "$box" || fail "Retry did not close the prompt"
box=$(find_window "Sorvanto $v 安装") || fail "Retry while Sorvanto runs did not ask again"
press "$box" Escape # Cancel
code=0
wait "$setup" || code=$?
[ "$code" -eq 2 ] || fail "the installer cancelled at the prompt ended with exit code $code, not 2"

code=0
uninstall_in_place "$windows_folder" /S || code=$?
[ "$code" -eq 2 ] || fail "the silent uninstall in place ended with exit code $code, not 2"
wine "$folder/Uninstall.exe" /S || fail "the silent uninstaller did not hand over to its copy"
copy_ended || fail "the uninstaller's copy did not end"
LC_ALL=en_US.UTF-8 wine "$folder/Uninstall.exe" </dev/null >"$work/uninstall.log" 2>&1
box=$(find_window "Sorvanto Uninstall") || fail "the uninstaller did not ask to close Sorvanto"
import -window "$box" "$shots/uninstaller-sorvanto-running-en.png"
press "$box" Escape
copy_ended || fail "the uninstaller's copy did not end after Cancel"

kill -0 "$app" 2>/dev/null || fail "the running Sorvanto ended"
drive_snapshot >"$work/after-refusals.txt"
diff "$work/installed.txt" "$work/after-refusals.txt" || fail "a refused install or uninstall changed the above"

# Closed while the prompt is up, Retry goes on to the installer's first page; Escape leaves it there.
LC_ALL=zh_CN.UTF-8 wine "$installer" </dev/null >"$work/setup.log" 2>&1 &
setup=$!
box=$(find_window "Sorvanto $v 安装") || fail "the installer did not ask to close Sorvanto"
# Closed as the system closes a program (WM_CLOSE): keys would go to the prompt, which stays in front.
wine taskkill /im Sorvanto.exe >/dev/null 2>&1 || fail "taskkill did not close Sorvanto"
end_program || fail "Sorvanto did not end with exit code 0"
press "$box" Return
page=$(find_window "Sorvanto $v 安装: 安装目录") || fail "Retry once Sorvanto ended did not go on"
press "$page" Escape
wait "$setup" || true

wine "$folder/Uninstall.exe" /S || fail "the silent uninstall ended with an error"
copy_ended || fail "the uninstaller's copy did not end"
sleep 1
drive_snapshot >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || fail "the uninstall after Sorvanto ended left the above behind"
echo "screenshots: $shots"
echo "1 passed, 0 failed"
