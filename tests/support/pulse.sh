# Source this: start_pulse starts a private PulseAudio server whose only sink is a null sink
# ("test_sink"), so what a program plays is heard there and nothing reaches real speakers; stop_pulse
# stops it by its pid and removes its folder.
#
# start_pulse exports XDG_RUNTIME_DIR and PULSE_SERVER for the private server, PULSE_TEST_SINK=test_sink
# and PULSE_PID; it returns non-zero, saying why, when the server does not start.
start_pulse() {
  PULSE_RUNTIME=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-pulse.XXXXXX") || return 1
  PULSE_PID=
  export XDG_RUNTIME_DIR="$PULSE_RUNTIME"
  export PULSE_SERVER="unix:$PULSE_RUNTIME/native"
  export PULSE_TEST_SINK=test_sink
  cat >"$PULSE_RUNTIME/test.pa" <<PA
load-module module-null-sink sink_name=test_sink rate=48000 channels=2
set-default-sink test_sink
load-module module-native-protocol-unix auth-anonymous=1 socket=$PULSE_RUNTIME/native
PA
  # A home of its own keeps the server from reading or writing the user's PulseAudio state.
  if ! HOME="$PULSE_RUNTIME" pulseaudio -n -F "$PULSE_RUNTIME/test.pa" --daemonize=yes --exit-idle-time=-1 \
      --disallow-exit --use-pid-file=yes --log-target="file:$PULSE_RUNTIME/pa.log" 2>"$PULSE_RUNTIME/start.log"; then
    echo "pulse: pulseaudio did not start:" >&2
    cat "$PULSE_RUNTIME/start.log" "$PULSE_RUNTIME/pa.log" >&2 2>/dev/null
    return 1
  fi
  local _
  for _ in $(seq 100); do
    [ -z "$PULSE_PID" ] && [ -s "$PULSE_RUNTIME/pulse/pid" ] && PULSE_PID=$(cat "$PULSE_RUNTIME/pulse/pid")
    if [ -n "$PULSE_PID" ] && pactl info >/dev/null 2>&1; then
      export PULSE_PID
      return 0
    fi
    sleep 0.1
  done
  echo "pulse: pulseaudio did not answer within 10 s" >&2
  cat "$PULSE_RUNTIME/pa.log" >&2 2>/dev/null
  return 1
}

# stop_pulse [PID RUNTIME]: the server start_pulse started, or the one named (from another process).
stop_pulse() {
  local pid=${1:-${PULSE_PID:-}} runtime=${2:-${PULSE_RUNTIME:-}} _
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  fi
  [ -n "$runtime" ] && rm -rf "$runtime"
  PULSE_PID=
}
