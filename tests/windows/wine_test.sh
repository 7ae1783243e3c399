# Source this in a test of the Windows build: it takes the run's Wine session (wine_session.sh), makes
# a work folder inside the session's temporary folder, and gives the steps the tests share: skip, fail,
# listening at the null sink, starting a Windows program and finding its windows, ending it.
if [ -z "${SORVANTO_WINE_SESSION:-}" ] || [ ! -f "$SORVANTO_WINE_SESSION/env" ]; then
  echo "SKIPPED: no Wine session (wine_session_start did not run or was skipped)"
  exit 77
fi
source "$SORVANTO_WINE_SESSION/env"
work=$(mktemp -d "$SORVANTO_WINE_TEMP/test.XXXXXX")
app=
listener=
wine_test_cleanup() {
  for pid in $listener $app; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap wine_test_cleanup EXIT
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

# Records the null sink's monitor into $work/heard.raw (48 kHz stereo s16le) until stop_listening. Wine
# hands PulseAudio large buffers; parec with a short latency can miss them.
start_listening() {
  parec --latency-msec=1000 -d "$PULSE_TEST_SINK.monitor" --raw --format=s16le --rate=48000 --channels=2 \
    >"$work/heard.raw" 2>/dev/null &
  listener=$!
  local _
  for _ in $(seq 100); do [ -s "$work/heard.raw" ] && return 0; sleep 0.1; done
  fail "parec recorded nothing from the null sink's monitor"
}
stop_listening() {
  sleep 1.2 # what the server still holds of the last sound
  kill "$listener"
  wait "$listener" 2>/dev/null || true
  listener=
}

# Starts a Windows program and waits for its main window, by its caption, into $window, with the focus.
start_program() {
  wine "$@" </dev/null >"$work/program.log" 2>&1 &
  app=$!
  # Polled: a window that goes away while xdotool looks at it ends a --sync search with an X error.
  local _
  window=
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^Sorvanto1\.0\.20131108$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window appeared"
  xdotool windowfocus --sync "$window"
  sleep 1
}
window_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
# The first other window of the program's to appear within 10 s (an error box), by its id.
wait_for_box() {
  local _ other
  for _ in $(seq 100); do
    other=$(xdotool search --onlyvisible --name . 2>/dev/null | grep -vx "$window" | head -n 1) || true
    [ -n "$other" ] && { sleep 0.5; echo "$other"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  local _
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
# Waits up to 15 s for the program to end; succeeds when it ended with exit code 0.
end_program() {
  local _ code=0
  for _ in $(seq 150); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && return 1
  wait "$app" || code=$?
  app=
  [ "$code" -eq 0 ]
}

# The first visible window whose whole caption matches the extended regular expression $1, by its id,
# within 30 s. The captions are compared here, as UTF-8, not by xdotool's own search.
find_window() {
  local _ id
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      xdotool getwindowname "$id" 2>/dev/null | grep -Eqx -- "$1" && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# Gives window $1 the focus and presses the keys that follow.
press() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" && sleep 0.5 && xdotool key "$@"
}

# The installed program's files and the system's list of programs, without the folders of temporary
# files: what an installer or uninstaller changes.
drive_snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . -ipath '*/temp' -prune -o -print | LC_ALL=C sort)
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r'
}

# NSIS's uninstaller hands over to a copy of itself in the temporary folder and returns at once; run in
# place (_?=), it is the one that works and its exit code is the caller's. Through a batch file, as the
# parameter must reach it unquoted.
uninstall_in_place() { # uninstall_in_place <folder, as Windows writes it> [/S]
  printf '@"%s\\Uninstall.exe" %s _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$1" "${2:-}" "$1" >"$work/uninstall.cmd"
  wine cmd /c "$(winepath -w "$work/uninstall.cmd")" </dev/null
}
