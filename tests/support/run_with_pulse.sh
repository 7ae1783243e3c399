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
source "$(dirname "$0")/pulse.sh"

trap stop_pulse EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_pulse || exit 1

"$@"
status=$?
exit "$status"
