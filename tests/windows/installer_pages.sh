#!/usr/bin/env bash
# The installer's and the uninstaller's pages under Wine, in the run's session (wine_session.sh): on a
# Chinese system they speak Simplified Chinese, elsewhere English, with NSIS's own texts; the window
# captions tell which. In each language, as a user would: the folder page, Enter installs, the
# completed page, Enter closes; the uninstaller's confirmation, Enter uninstalls, the completed page,
# Enter closes, and the program's folder is gone. A German system gets the English pages.
# Screenshots of every page are kept in SCREENSHOT_DIR.
#   installer_pages.sh <setup.exe> <version> <SCREENSHOT_DIR>
set -euo pipefail
installer=$1
version=$2
shots=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_test.sh"
[ -f "$installer" ] || skip "$installer is not built (cmake --build --preset windows --target windows_packages)"
for tool in xdotool import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
mkdir -p "$shots"
folder="$WINEPREFIX/drive_c/Program Files/Sorvanto"
v=${version//./\\.}

# name | locale | installer's caption | uninstaller's caption | the captions' page names: folder,
# installed, confirmation, uninstalled
languages=(
  "zh_CN|zh_CN.UTF-8|Sorvanto $v 安装|Sorvanto 卸载|安装目录|已完成|确认|完成"
  "en|en_US.UTF-8|Sorvanto $v Setup|Sorvanto Uninstall|Installation Folder|Completed|Confirmation|Completed"
)

# Waits for the page "<caption>: <page>", keeps a screenshot of it and presses Enter there.
page() { # page <caption> <page> <screenshot name>
  local id
  id=$(find_window "$1: $2") || fail "no page '$1: $2'"
  import -window "$id" "$shots/$3.png"
  press "$id" Return
}

for language in "${languages[@]}"; do
  IFS='|' read -r name locale setup uninstall folder_page installed confirm uninstalled <<<"$language"
  LC_ALL=$locale wine "$installer" </dev/null >"$work/setup.log" 2>&1 &
  installing=$!
  page "$setup" "$folder_page" "installer-folder-$name"
  page "$setup" "$installed" "installer-completed-$name"
  wait "$installing" || fail "$name: the installer ended with an error"
  [ -f "$folder/Sorvanto.exe" ] || fail "$name: Sorvanto.exe was not installed"

  LC_ALL=$locale wine "$folder/Uninstall.exe" </dev/null >"$work/uninstall.log" 2>&1
  page "$uninstall" "$confirm" "uninstaller-confirm-$name"
  page "$uninstall" "$uninstalled" "uninstaller-completed-$name"
  for _ in $(seq 300); do
    [ -e "$folder" ] || break
    sleep 0.1
  done
  [ ! -e "$folder" ] || fail "$name: the uninstaller left the program's folder"
done

# Not a Chinese system: English. Escape leaves the folder page, and the installer, untouched.
LC_ALL=de_DE.UTF-8 wine "$installer" </dev/null >"$work/setup.log" 2>&1 &
installing=$!
id=$(find_window "Sorvanto $v Setup: Installation Folder") || fail "a German system did not get the English pages"
press "$id" Escape
wait "$installing" || true
[ ! -e "$folder" ] || fail "the installer left at its first page installed something"
echo "screenshots: $shots"
echo "1 passed, 0 failed"
