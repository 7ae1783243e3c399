#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with ctest. Every service a test
# needs (a virtual display, a private audio server) is started and stopped by the test itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
ctest --preset release "$@"
