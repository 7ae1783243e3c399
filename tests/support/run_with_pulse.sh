#!/usr/bin/env bash
# Runs a command against a private PulseAudio server whose only sink is a null sink ("test_sink"), so
# playback tests hear exactly what the program plays and nothing reaches real speakers. The server is
# stopped again by its own pid, however the command ends, and the command's exit code is passed on.
#
#   run_with_pulse.sh COMMAND [ARGS...]
#
# The command sees XDG_RUNTIME_DIR and PULSE_SERVER set to the private server and PULSE_TEST_SINK=test_sink.
set -u

if [ "$#" -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-pulse.XXXXXX") || exit 1
server_pid=""

cleanup() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$server_pid" 2>/dev/null && kill -KILL "$server_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

export XDG_RUNTIME_DIR="$runtime"
export PULSE_SERVER="unix:$runtime/native"
export PULSE_TEST_SINK=test_sink

cat > "$runtime/test.pa" <<PA
load-module module-null-sink sink_name=test_sink rate=48000 channels=2
set-default-sink test_sink
load-module module-native-protocol-unix auth-anonymous=1 socket=$runtime/native
PA

# A home of its own keeps the server from reading or writing the user's PulseAudio state.
if ! HOME="$runtime" pulseaudio -n -F "$runtime/test.pa" --daemonize=yes --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=yes --log-target="file:$runtime/pa.log" 2>"$runtime/start.log"; then
    echo "run_with_pulse.sh: pulseaudio did not start:" >&2
    cat "$runtime/start.log" "$runtime/pa.log" >&2 2>/dev/null
    exit 1
fi

for _ in $(seq 100); do
    [ -z "$server_pid" ] && [ -s "$runtime/pulse/pid" ] && server_pid=$(cat "$runtime/pulse/pid")
    if [ -n "$server_pid" ] && pactl info >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done
if [ -z "$server_pid" ] || ! pactl info >/dev/null 2>&1; then
    echo "run_with_pulse.sh: pulseaudio did not answer within 10 s" >&2
    cat "$runtime/pa.log" >&2 2>/dev/null
    exit 1
fi

"$@"
status=$?
exit "$status"
