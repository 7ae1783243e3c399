#!/usr/bin/env bash
# Runs a command on a private virtual X display, stopped again however the command ends; the command's
# exit code is passed on.
#   run_on_xvfb.sh COMMAND [ARGS...]
set -u
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb || exit 1
trap stop_xvfb EXIT
"$@"
