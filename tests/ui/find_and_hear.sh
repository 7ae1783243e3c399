#!/usr/bin/env bash
# The real program on a real X server, heard at the audio server's null sink: Ctrl+F, "jichang" typed,
# Enter selects 机场词汇 (item 140) and plays it; Esc, then Enter in the list plays it again, and
# Shift+Enter plays it slowly, about 1/0.7 as long and at the same pitch. Ctrl+Enter then shows it large
# in a second window, which says it as it opens; there Enter says it again, Shift+Enter slowly, Down
# says the next item (141) and Up item 140 again. Esc closes it on item 140, and the keys are the
# list's again: Enter plays it once more.
#   find_and_hear.sh <program>     run it through tests/support/run_with_pulse.sh (audio server)
# Needs xdotool, sox, lame and parec; without them it reports itself skipped (exit code 77).
set -euo pipefail
program=$1
[ -n "${PULSE_SERVER:-}" ] || { echo "run this through run_with_pulse.sh: it needs an audio server" >&2; exit 2; }
for tool in xdotool sox lame parec python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/sorvanto-find-and-hear.XXXXXX")
app=
listener=
cleanup() {
  for pid in $listener $app; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

# The program beside a Sound folder of its own: item 140 says a 1 s tone at 440 Hz, item 141 a 0.5 s one
# at 550 Hz, every other item a short one at 660 Hz, so what is heard tells which item played.
mkdir -p "$work/app/Sound"
cp "$program" "$work/app/sorvanto"
sox -n -r 22050 -c 1 -b 16 "$work/other.wav" synth 0.3 sine 660 vol 0.5
sox -n -r 22050 -c 1 -b 16 "$work/airport.wav" synth 1.0 sine 440 vol 0.5
lame --quiet -m m -b 48 "$work/other.wav" "$work/other.mp3"
sox -n -r 22050 -c 1 -b 16 "$work/next.wav" synth 0.5 sine 550 vol 0.5
lame --quiet -m m -b 48 "$work/airport.wav" "$work/airport.mp3"
lame --quiet -m m -b 48 "$work/next.wav" "$work/next.mp3"
seq 1131 | sed "s|.*|$work/app/Sound/&.mp3|" | xargs -n 256 sh -c 'tee "$@" <"$0" >/dev/null' "$work/other.mp3"
cp "$work/airport.mp3" "$work/app/Sound/140.mp3"
cp "$work/next.mp3" "$work/app/Sound/141.mp3"

start_xvfb
parec --latency-msec=20 -d "${PULSE_TEST_SINK:-test_sink}.monitor" --raw --format=s16le --rate=48000 --channels=2 \
  >"$work/heard.raw" 2>/dev/null &
listener=$!
# parec takes a moment to connect; a sound played before it records would be missed.
for _ in $(seq 100); do [ -s "$work/heard.raw" ] && break; sleep 0.1; done
[ -s "$work/heard.raw" ] || fail "parec recorded nothing from the null sink's monitor"
"$work/app/sorvanto" &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || fail "no window appeared"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key ctrl+f
xdotool type --delay 40 jichang
xdotool key Return; sleep 2            # the first match, heard
xdotool key Escape; sleep 0.3          # back in the list, on that match
xdotool key Return; sleep 2            # again
xdotool key shift+Return; sleep 2.5    # slowly
xdotool key ctrl+Return; sleep 2      # shown large, and said as it opens
windows=$(xdotool search --onlyvisible --pid "$app" | wc -l)
xdotool key Return; sleep 2            # said again from the display
xdotool key shift+Return; sleep 2.5    # slowly
xdotool key Down; sleep 1.5            # the next item, 141
xdotool key Up; sleep 2                # back to 140
xdotool key Escape; sleep 0.5
xdotool key Return; sleep 2            # heard again from the list
[ "$windows" -eq 2 ] || fail "Ctrl+Enter showed no second window ($windows visible)"
[ "$(xdotool search --onlyvisible --pid "$app" | wc -l)" -eq 1 ] || fail "Esc did not close the large display"
kill "$listener"; wait "$listener" 2>/dev/null || true
listener=
kill -0 "$app" 2>/dev/null || fail "the program ended"

# Loud runs in 10 ms blocks of the left channel (quiet gaps under 100 ms do not split one). Each is
# measured over its loud blocks only, so a moment the sound server falls behind under load and leaves a
# gap changes neither its length nor its pitch (from zero crossings).
python3 - "$work/heard.raw" <<'PY' || fail "see above"
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
left = samples[0::2]
rate, block = 48000, 480
runs, run, quiet = [], None, 0
for at in range(0, len(left) - block, block):
    if max(abs(v) for v in left[at:at + block]) > 1000:
        if run is None:
            run = []
        run.append(at)
        quiet = 0
    elif run is not None:
        quiet += 1
        if quiet >= 10:
            runs.append(run); run = None
if run is not None:
    runs.append(run)
def crossings_in(at):
    crossings, side = 0, 0
    for v in left[at:at + block]:
        now = 1 if v > 500 else -1 if v < -500 else side
        crossings += side != 0 and now != side
        side = now
    return crossings
def measure(blocks):
    counts = [crossings_in(at) for at in blocks]
    # A block the server left partly silent under load holds fewer crossings; the pitch is taken from
    # the whole blocks only, as a short sound has too few blocks to drown one such stumble.
    typical = sorted(counts)[len(counts) // 2]
    whole = [c for c in counts if c >= 0.8 * typical] or counts
    seconds = len(blocks) * block / rate
    return seconds, sum(whole) / 2 / (len(whole) * block / rate)
heard = [measure(blocks) for blocks in runs]
print("heard (seconds, Hz):", ", ".join(f"{s:.3f} s {f:.1f} Hz" for s, f in heard))
keys = ["find, Enter", "list Enter", "list Shift+Enter", "Ctrl+Enter opens", "display Enter",
        "display Shift+Enter", "display Down", "display Up", "list Enter after Esc"]
if len(heard) != len(keys):
    sys.exit(f"expected {len(keys)} sounds ({', '.join(keys)}), heard {len(heard)}")
for key, (seconds, hz) in zip(keys, heard):
    print(f"  {key}: {seconds:.2f} s at {hz:.0f} Hz")
# Loose enough for a stream that stumbles under load, tight enough to tell item 140 (440 Hz) from 141
# (550 Hz) and the others (660 Hz) and its pitch kept from a plain slow-down (308 Hz); the stretch's own
# precision is the unit tests' business.
expected = [(1.0, 440), (1.0, 440), (1 / 0.7, 440), (1.0, 440), (1.0, 440), (1 / 0.7, 440), (0.5, 550),
            (1.0, 440), (1.0, 440)]
for key, (seconds, hz), (want_seconds, want_hz) in zip(keys, heard, expected):
    if abs(hz - want_hz) > want_hz * 0.05:
        sys.exit(f"{key}: heard {hz:.0f} Hz, the recording it must play is at {want_hz} Hz")
    if abs(seconds - want_seconds) > 0.1:
        sys.exit(f"{key}: heard {seconds:.2f} s, expected {want_seconds:.2f} s")
ratio = heard[2][0] / heard[1][0]
print(f"Shift+Enter / Enter: {ratio:.3f}")
if abs(ratio - 1 / 0.7) > 0.07:
    sys.exit("Shift+Enter must last about 1/0.7 as long as Enter")
PY
echo "1 passed, 0 failed"
