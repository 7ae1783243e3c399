# Source this: prefix_processes PREFIX lists, by pid, every process whose environment names the Wine
# prefix PREFIX: its wineserver, the programs run in it, the helpers Wine starts (services.exe,
# winedevice.exe, explorer.exe), and whatever a test started with the session's settings. The
# calling shell is left out.
prefix_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] || [ "$pid" = "${BASHPID:-}" ] && continue
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$1" && echo "$pid"
  done
  return 0
}
