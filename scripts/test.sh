#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with ctest: once on the release
# build the program ships as, once on the debug build with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer. Every service a test needs (a virtual display, a private audio server)
# is started and stopped by the test itself. Then the C++ sources' formatting is checked.
#
# ctest reports a test SKIPPED when a tool it needs is missing. Here everything is installed first, so
# a skipped test fails the run: a full run never passes by leaving tests out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release debug

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
status=0
for preset in release debug; do
  ctest --preset "$preset" --output-junit "$results/$preset.xml" "$@" || status=1
  # Every test ctest did not run, and why (a skipped test prints its reason).
  not_run=$(python3 - "$results/$preset.xml" <<'PY'
import os
import sys
import xml.etree.ElementTree as ET
if not os.path.exists(sys.argv[1]):
    sys.exit("  (ctest wrote no results)")
for case in ET.parse(sys.argv[1]).iter("testcase"):
    if case.get("status") in ("notrun", "disabled"):  # not "run" (passed) nor "fail"
        said = (case.findtext("system-out") or "").strip().splitlines()
        print(f"  {case.get('name')}: {said[-1] if said else case.get('status')}")
PY
  ) || status=1
  if [ -n "$not_run" ]; then
    echo "test: the $preset run left tests out; install what they need (scripts/setup.sh does) and run again:"
    echo "$not_run"
    status=1
  fi
done
cmake --build --preset release --target format-check || status=1
exit $status
