#!/usr/bin/env bash
# Counts what a program does from exec until its window sits idle: callgrind's instruction counts, which
# do not move with the machine's load. The program runs on a private Xvfb in the environment
# bench/run.sh gives it, and is ended with SIGTERM once its window has gone a few seconds without
# drawing (bench/tools/first_frame, built by bench/run.sh).
#
#   bench/tools/profile_startup.sh OUT_DIR PROGRAM [ARGS...]
#
# Leaves OUT_DIR/callgrind.out and two summaries of it: OUT_DIR/inclusive.txt (each function with what
# it calls) and OUT_DIR/self.txt (each function's own instructions). The total is the first figure of
# either ("PROGRAM TOTALS").
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
shift
mkdir -p "$out"
first_frame=${FIRST_FRAME:-$root/build/bench/bench/first_frame}
[ -x "$first_frame" ] || { echo "profile_startup: build first_frame first (bench/run.sh)" >&2; exit 1; }

source "$root/scripts/xvfb.sh"
runtime=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$runtime"; }
trap cleanup EXIT
start_xvfb
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS

# Under callgrind the program runs some fifty times slower: a long settle keeps a late repaint inside.
"$first_frame" --settle 3000 --timeout 300000 -- \
  valgrind --tool=callgrind ${CALLGRIND_OPTIONS:-} --callgrind-out-file="$out/callgrind.out" "$@" >"$out/first_frame.txt" 2>"$out/valgrind.err"
callgrind_annotate --inclusive=yes --threshold=99.9 "$out/callgrind.out" >"$out/inclusive.txt"
callgrind_annotate --threshold=99.9 "$out/callgrind.out" >"$out/self.txt"
grep -m1 'PROGRAM TOTALS' "$out/self.txt"
