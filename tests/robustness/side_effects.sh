#!/usr/bin/env bash
# What the running program does to the machine: a whole session on a real X server under strace
# (start, pick items with the mouse and the keyboard, follow both web links, Enter on Exit), then
# every file the program's own process tree opened for writing, created, renamed or removed, and every
# socket it connected to, is checked. The program must write nothing, and talk only to the X server
# and the audio server (a D-Bus bus would be allowed too), never to a network address.
#
#   side_effects.sh <program>      run it through tests/support/run_with_pulse.sh (audio server)
#
# Stubs stand first in PATH: xdg-open (what Qt starts to open a web page) records its address and
# exits, so no browser is needed; dbus-launch (what libdbus starts when no session bus is set, to
# create one) records the attempt and fails, so no bus daemon outlives the test whether or not the
# machine has one. Whatever a stub does after it started is not the program's doing and is not
# counted; what Qt's forked child does before it runs the stub is.
#
# Writes allowed, each the library's and not the program's:
#   /dev/*           the null device for a child's standard streams, terminals
#   /proc/self/*     a process's own kernel state
#   $HOME/.config/pulse/cookie (and the two folders above it): every PulseAudio client (libpulse,
#                    the sound output speaks through) opens its authentication cookie
#                    read-write, creating it when missing
set -euo pipefail
program=$1
[ -n "${PULSE_SERVER:-}" ] || { echo "run this through run_with_pulse.sh: it needs an audio server" >&2; exit 2; }
for tool in strace xdotool sox lame; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-side-effects.XXXXXX")
strace_pid=
stop_pid() { # pid: TERM, a few seconds' grace, then KILL
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
}
cleanup() {
  if [ -n "$strace_pid" ]; then
    # strace's first process is the program; stop it by its own pid as well, then strace.
    first=$(ls "$work/trace" 2>/dev/null | sed 's/^t\.//' | sort -n | head -n 1)
    [ -n "$first" ] && stop_pid "$first"
    stop_pid "$strace_pid"
    wait "$strace_pid" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

# The program beside a Sound folder of its own, so the build's voices (if any) play no part.
mkdir -p "$work/app/Sound" "$work/home" "$work/stubs" "$work/trace"
cp "$program" "$work/app/sorvanto"
sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 0.3 sine 440 vol 0.5
lame --quiet -m m -b 48 "$work/tone.wav" "$work/tone.mp3"
seq 1131 | sed "s|.*|$work/app/Sound/&.mp3|" | xargs -n 256 sh -c 'tee "$@" <"$0" >/dev/null' "$work/tone.mp3"

cat >"$work/stubs/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened.txt"
exit 0
STUB
cat >"$work/stubs/dbus-launch" <<STUB
#!/bin/sh
echo "\$*" >>"$work/dbus-launch.txt"
exit 1
STUB
chmod +x "$work/stubs/xdg-open" "$work/stubs/dbus-launch"

start_xvfb
# A home of its own shows every file a first run would create; no session bus, as on a bare X server.
# LeakSanitizer cannot run under ptrace, so a sanitizer build leaves leak checks to the other tests.
HOME="$work/home" PATH="$work/stubs:$PATH" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  env -u DBUS_SESSION_BUS_ADDRESS \
  strace -ff -qq -o "$work/trace/t" \
    -e trace=open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,connect,sendto,execve,clone,clone3,fork,vfork \
    "$work/app/sorvanto" &
strace_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Sorvanto' | head -n 1) || fail "no window appeared"
xdotool windowfocus --sync "$window"
sleep 0.5
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
click 100 60                              # a row of the list
click 100 100                             # another
xdotool key Down; sleep 0.3               # the next one, by keyboard
xdotool key Next; sleep 0.3               # a page on
click 100 100                             # and a click on the page that shows
click 60 441                              # "more software" link
click 287 443                             # "update" button; it keeps the focus
xdotool key shift+Tab; sleep 0.3          # back to Exit
xdotool key Return

for _ in $(seq 100); do kill -0 "$strace_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$strace_pid" 2>/dev/null && fail "program still running after Enter on Exit"
code=0
wait "$strace_pid" || code=$?
strace_pid=
[ "$code" -eq 0 ] || fail "the program (under strace) ended with exit code $code"

opened=$(cat "$work/opened.txt" 2>/dev/null || true)
echo "$opened" | grep -qx 'http://www\.[^/]*/?qq=.*' || fail "the update link did not reach the browser: $opened"
echo "$opened" | grep -qx 'http://www\.[^/]*/XiaZai/?cls=12&qq=.*' || fail "the more-software link did not reach the browser: $opened"
[ -s "$work/dbus-launch.txt" ] && echo "note: libdbus tried to start a session bus (dbus-launch $(head -n 1 "$work/dbus-launch.txt"))"

# Which traced processes are the program's own: all of them, except a stub from the moment it started
# and anything a stub started.
declare -A foreign=()
own_lines() { # file -> the lines written by the program's code
  awk -v stubs="$work/stubs/" 'index($0, "execve(\"" stubs) == 1 && / = 0$/ { exit } { print }' "$1"
}
children_after_exec() { # file -> pids it started after becoming a stub
  awk -v stubs="$work/stubs/" 'index($0, "execve(\"" stubs) == 1 && / = 0$/ { stub = 1 }
       stub && /^(clone|clone3|fork|vfork)\(/ { print $NF }' "$1"
}
mark_foreign() {
  foreign[$1]=1
  [ -f "$work/trace/t.$1" ] || return 0
  local child
  for child in $(awk '/^(clone|clone3|fork|vfork)\(/ { print $NF }' "$work/trace/t.$1"); do mark_foreign "$child"; done
}
for file in "$work"/trace/t.*; do
  for child in $(children_after_exec "$file"); do mark_foreign "$child"; done
done
own="$work/own.log"
: >"$own"
for file in "$work"/trace/t.*; do
  pid=${file##*.}
  [ -n "${foreign[$pid]:-}" ] && continue
  own_lines "$file" | sed "s/^/$pid /" >>"$own"
done
[ -s "$own" ] || fail "strace recorded nothing"

cookie_dir="$work/home/.config"
writes=$(awk -v home="$work/home" -v cookie_dir="$cookie_dir" '
  function path(line,   p) { p = line; sub(/^[^"]*"/, "", p); sub(/".*/, "", p); return p }
  function allowed(p) {
    return p ~ /^\/dev\// || p ~ /^\/proc\/self\// || p == cookie_dir || p == cookie_dir "/pulse" ||
           p == cookie_dir "/pulse/cookie"
  }
  # Only what succeeded changed anything: an attempt that failed (EEXIST, ENOENT) wrote nothing.
  !/ = [0-9]+( .*)?$/ { next }
  $2 ~ /^(open|openat)\(/ && /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/ { if (!allowed(path($0))) print; next }
  $2 ~ /^(creat|rename|renameat|renameat2|unlink|unlinkat|mkdir|mkdirat)\(/ { if (!allowed(path($0))) print }
' "$own")
[ -z "$writes" ] || fail "the program changed files:"$'\n'"$writes"

x_display=${DISPLAY#:}
pulse_socket=${PULSE_SERVER#unix:}
connections=$(awk -v x="/tmp/.X11-unix/X$x_display" -v pulse="$pulse_socket" '
  $2 !~ /^(connect|sendto)\(/ { next }
  /sa_family=AF_INET6?[,}]/ { print; next }    # any network address, attempted or not
  $2 ~ /^sendto\(/ { next }                      # on a connected socket: covered by its connect
  /sa_family=AF_UNIX/ {
    p = $0; sub(/.*sun_path=@?"/, "", p); sub(/".*/, "", p)
    if (p == x || p == pulse || p == "/run/dbus/system_bus_socket" || p == "/var/run/dbus/system_bus_socket") next
  }
  { print }
' "$own")
[ -z "$connections" ] || fail "the program connected elsewhere than the X server and the audio server:"$'\n'"$connections"

grep -q "sun_path=@\?\"/tmp/.X11-unix/X$x_display\"" "$own" || fail "no connection to the X server was seen: the trace is incomplete"
grep -q "sun_path=\"$pulse_socket\"" "$own" || fail "no connection to the audio server was seen: nothing played"

echo "own processes: $(ls "$work"/trace | wc -l) traced, ${#foreign[@]} foreign after a stub; $(wc -l <"$own") calls checked"
echo "1 passed, 0 failed"
