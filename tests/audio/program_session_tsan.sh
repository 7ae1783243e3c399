#!/usr/bin/env bash
# The program built with ThreadSanitizer, through a session as a learner has it, on a virtual display
# and the audio server's null sink: thirty selections with the arrow keys (each cuts the one before
# off), Enter and Shift+Enter (a slow replay), a long recording decoded on the worker thread while
# another is selected, the find bar, the large display, and Exit. ThreadSanitizer must report nothing
# in our code (what it reports is printed), and the program must end with exit code 0.
#   program_session_tsan.sh <program>     run it through tests/support/run_with_pulse.sh (audio server)
# TSAN_OPTIONS comes from the caller (the tsan preset names the suppressions).
set -euo pipefail
program=$1
[ -n "${PULSE_SERVER:-}" ] || { echo "run this through run_with_pulse.sh: it needs an audio server" >&2; exit 2; }
for tool in xdotool sox lame; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-tsan-session.XXXXXX")
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  cat "$work"/tsan.* 2>/dev/null || true
  echo "FAIL: $*"
  echo "0 passed, 1 failed"
  exit 1
}

# Short voices for every item, and a recording too long to be decoded at once for item 3, so the
# worker thread makes it ready while the keys go on.
mkdir -p "$work/app/Sound"
cp "$program" "$work/app/sorvanto"
sox -n -r 22050 -c 1 -b 16 "$work/short.wav" synth 0.4 sine 440 vol 0.5
lame --quiet -m m -b 48 "$work/short.wav" "$work/short.mp3"
sox -n -r 44100 -c 2 -b 16 "$work/long.wav" synth 20 sine 330 vol 0.5
lame --quiet -b 128 "$work/long.wav" "$work/app/Sound/3.mp3"
for item in $(seq 1131); do [ -e "$work/app/Sound/$item.mp3" ] || ln -s ../../short.mp3 "$work/app/Sound/$item.mp3"; done

start_xvfb
# Every report is collected, not only the first, and none changes the exit code.
export TSAN_OPTIONS="${TSAN_OPTIONS:-} halt_on_error=0 log_path=$work/tsan exitcode=0"
"$work/app/sorvanto" &
app=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || fail "no window appeared"
xdotool windowfocus --sync "$window"
sleep 1
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.25; done; }
keys Tab Tab Tab Down                      # 退出 has the focus; three steps on is the list: item 1
keys Down Down Return                      # item 3, the long one, replayed while it is made ready
sleep 1
keys shift+Return Down shift+Return Up     # slow replays, cut off by selections
for _ in $(seq 30); do xdotool key Down; sleep 0.12; done
keys Return shift+Return
sleep 1
keys ctrl+Return
sleep 1.5
keys Down Return Escape
keys ctrl+f
xdotool type --delay 60 jichang
keys Return Return Escape
sleep 1
keys shift+Tab shift+Tab shift+Tab space   # 退出
code=0
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end on 退出"
wait "$app" || code=$?
app=
# A report is ours when, in either of its racing accesses, the first frame past the sanitizer's own is
# in our sources. Qt's X event and D-Bus threads hand their own data to the GUI thread through Qt's
# futex-based mutex, which the sanitizer does not see; those reports lie wholly inside Qt, and no
# suppression can take them out without matching our own code, which Qt's event delivery calls. They
# are printed, counted, and do not fail the session.
cat "$work"/tsan.* 2>/dev/null >"$work/reports" || true
python3 - "$work/reports" <<'PY' || { echo "FAIL: ThreadSanitizer reported a race in our code"; exit 1; }
import re
import sys

reports = open(sys.argv[1], errors="replace").read().split("==================")
ours, outside = [], []
for report in (r for r in reports if "WARNING: ThreadSanitizer" in r):
    mine = False
    for access in re.findall(r"\n  (?:Previous )?(?:[Aa]tomic )?(?:[Rr]ead|[Ww]rite) of size.*?\n\n", report, re.S):
        frames = [f for f in re.findall(r"#\d+ (.*)", access) if "libsanitizer" not in f and "libtsan" not in f]
        if frames and "../../src/" in frames[0]:
            mine = True
    (ours if mine else outside).append(report)
print(f"ThreadSanitizer: {len(ours)} report(s) in our code, {len(outside)} inside Qt's or the system's threads")
for report in ours + outside:
    print(report.strip(), "\n")
sys.exit(1 if ours else 0)
PY
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
echo "1 passed, 0 failed"
