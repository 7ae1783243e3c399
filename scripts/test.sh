#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with ctest: once on the release
# build the program ships as, once on the debug build with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer. Every service a test needs (a virtual display, a private audio server)
# is started and stopped by the test itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release debug
status=0
ctest --preset release "$@" || status=1
ctest --preset debug "$@" || status=1
exit $status
