#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, in the run's session (wine_session.sh), and passes
# on its exit code. ctest puts it before every Windows test program (CMAKE_CROSSCOMPILING_EMULATOR).
#   run_in_wine.sh PROGRAM.exe [ARGS...]
set -euo pipefail
session="${SORVANTO_WINE_SESSION:?run this from ctest, which names the Wine session}"
[ -f "$session/env" ] || { echo "SKIPPED: no Wine session (wine_session_start did not run or was skipped)"; exit 77; }
source "$session/env"
exec wine "$@"
