#!/usr/bin/env bash
# The session every test of the Windows build runs in, shared by the whole run so the Wine prefix is
# made once (about 22 s): a private virtual display (Xvfb), a private PulseAudio server with a null
# sink, and a Wine prefix in a temporary folder with its wineserver kept running. ctest starts it as a
# fixture before the first test and stops it after the last; each is stopped by its own pid. No process
# of the prefix outlives the session: the stop step ends them all, and fails when one was left over.
#
#   wine_session.sh start SESSION_DIR    writes SESSION_DIR/env, which run_in_wine.sh reads
#   wine_session.sh stop SESSION_DIR
set -euo pipefail
action=${1:?usage: wine_session.sh start|stop SESSION_DIR}
session=${2:?usage: wine_session.sh start|stop SESSION_DIR}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"
source "$here/../support/pulse.sh"
source "$here/wine_processes.sh"

stop() {
  [ -f "$session/pids" ] || return 0
  local wineserver_pid= xvfb_pid= pulse_pid= pulse_runtime= temp= status=0
  source "$session/pids"
  # The Wine processes first: wineserver -k ends every process of the prefix, then the server itself.
  # Ending only the server would leave services.exe, winedevice.exe and the rest running, orphaned.
  if [ -n "$temp" ] && [ -n "$wineserver_pid" ] && kill -0 "$wineserver_pid" 2>/dev/null; then
    WINEPREFIX="$temp/prefix" timeout 30 wineserver -k 2>/dev/null || true
  fi
  for pid in $wineserver_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  done
  stop_pulse "$pulse_pid" "$pulse_runtime"
  if [ -n "$temp" ]; then
    local left= _
    for _ in $(seq 50); do
      left=$(prefix_processes "$temp/prefix")
      [ -z "$left" ] && break
      sleep 0.1
    done
    if [ -n "$left" ]; then
      echo "FAIL: these processes of the Wine prefix outlived its session; ended now:"
      ps -o pid=,args= -p "$(echo $left | tr ' ' ,)" || true
      kill -KILL $left 2>/dev/null || true
      status=1
    fi
    rm -rf "$temp"
  fi
  rm -f "$session/pids" "$session/env"
  return $status
}

case $action in
stop)
  stop
  exit
  ;;
start) ;;
*)
  echo "usage: wine_session.sh start|stop SESSION_DIR" >&2
  exit 2
  ;;
esac

for tool in wine wineserver Xvfb pulseaudio pactl; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
stop || true # what an interrupted run left
mkdir -p "$session"
temp=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-wine.XXXXXX")
echo "temp=$temp" >"$session/pids"
trap 'stop' ERR

start_xvfb
echo "xvfb_pid=$XVFB_PID" >>"$session/pids"
start_pulse
printf 'pulse_pid=%s\npulse_runtime=%s\n' "$PULSE_PID" "$PULSE_RUNTIME" >>"$session/pids"

export WINEPREFIX="$temp/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# A server that stays when its last program ends, so every test finds the prefix ready; in the
# foreground of a process of its own, so its pid is the one to stop. No file descriptor of ctest's is
# left open in it, or ctest would wait for it.
setsid wineserver --foreground --persistent </dev/null >"$temp/wineserver.log" 2>&1 &
echo "wineserver_pid=$!" >>"$session/pids"
started=$SECONDS
wineboot --init </dev/null >"$temp/wineboot.log" 2>&1 || { cat "$temp/wineboot.log"; exit 1; }
echo "Wine prefix made in $((SECONDS - started)) s: $WINEPREFIX"

{
  for variable in DISPLAY XDG_RUNTIME_DIR PULSE_SERVER PULSE_TEST_SINK WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES; do
    printf 'export %s=%q\n' "$variable" "${!variable}"
  done
  printf 'export SORVANTO_WINE_TEMP=%q\n' "$temp"
} >"$session/env"
