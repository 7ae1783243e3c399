#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with ctest: once on the release
# build the program ships as, once on the debug build with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, the threads' tests and the program once more on the ThreadSanitizer
# build (the tsan preset), and once on the Windows build under Wine (packaging/windows/build.sh
# makes it, with its zip and installer). Every service a test needs (a virtual display, a private audio
# server, a Wine prefix) is started and stopped by the tests themselves. Then the C++ sources'
# formatting is checked.
#
# ctest reports a test SKIPPED when a tool it needs is missing. Here everything is installed first, so
# a skipped test fails the run: a full run never passes by leaving tests out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release debug tsan

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
status=0
presets=(release debug tsan)
# After the release build, whose voices it takes. Without it the Windows tests are left out, which
# fails the run like any test left out.
if packaging/windows/build.sh; then
  presets+=(windows)
else
  echo "test: the Windows build failed (see above), so its tests under Wine were left out"
  status=1
fi
for preset in "${presets[@]}"; do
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
