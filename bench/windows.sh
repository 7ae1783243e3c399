#!/usr/bin/env bash
# Sorvanto for Windows under Wine against Sorvanto on Linux, in one run, on the same virtual display and
# the same PulseAudio null sink: start to first frame (bench/tools/first_frame), and selection to first
# audible sample (bench/tools/selection_at_sink.py): WasapiOutput through Wine's PulseAudio driver
# against PulseOutput. Rounds alternate between the two. Raw results stay in build/bench/windows/.
#
#   bench/windows.sh      after scripts/setup.sh release and packaging/windows/build.sh
#
# Settings (environment): BENCH_STARTS=11 start-ups of each, BENCH_SELECTIONS=60 selections of each.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
starts=${BENCH_STARTS:-11}
selections=${BENCH_SELECTIONS:-60}
results=$root/build/bench/windows
windows_program=$root/build/windows/src/ui/Sorvanto.exe
linux_program=$root/build/release/src/ui/sorvanto
for made in "$windows_program" "$linux_program"; do
  [ -f "$made" ] || { echo "bench: $made is not built (scripts/setup.sh release, packaging/windows/build.sh)" >&2; exit 1; }
done
for tool in wine xdotool parec sox lame; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is not installed" >&2; exit 1; }
done

echo "bench: building first_frame in build/bench"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSORVANTO_BUILD_BENCH=ON \
  -DSORVANTO_BUILD_TESTS=OFF -DSORVANTO_GENERATE_VOICES=OFF -DSORVANTO_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/bench --target first_frame >/dev/null
first_frame=$root/build/bench/bench/first_frame

rm -rf "$results"
mkdir -p "$results"
session=$(mktemp -d)
work=$(mktemp -d)
app=
cleanup() {
  [ -n "$app" ] && { kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; }
  tests/windows/wine_session.sh stop "$session" || true
  rm -rf "$session" "$work"
}
trap cleanup EXIT
echo "bench: starting the Wine session"
tests/windows/wine_session.sh start "$session" >"$results/session.txt"
source "$session/env"
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
echo "load_before=$(cut -d' ' -f1-3 /proc/loadavg)" >"$results/machine.txt"

# Both programs beside one Sound folder in which every item says the same short tone.
mkdir -p "$work/windows/Sound" "$work/linux"
sox -n -r 22050 -c 1 -b 16 "$work/tone.wav" synth 0.15 sine 660 vol 0.5
lame --quiet -m m -b 48 "$work/tone.wav" "$work/windows/Sound/1.mp3"
for item in $(seq 2 1131); do ln -s 1.mp3 "$work/windows/Sound/$item.mp3"; done
ln -s ../windows/Sound "$work/linux/Sound"
cp "$windows_program" "$work/windows/Sorvanto.exe"
cp "$linux_program" "$work/linux/sorvanto"
command_of() {
  case $1 in
  windows) echo wine "$work/windows/Sorvanto.exe" ;;
  linux) echo "$work/linux/sorvanto" ;;
  esac
}

echo "bench: start-up, $starts runs of each, alternating (one warm-up round first)"
for round in $(seq 0 "$starts"); do
  for who in windows linux; do
    # shellcheck disable=SC2046 # the command's words, none with spaces
    line=$(timeout 120 "$first_frame" -- $(command_of "$who") 2>>"$results/startup.err") || {
      echo "bench: $who showed no frame (see $results/startup.err)" >&2
      exit 1
    }
    ((round > 0)) && echo "$who $line" >>"$results/startup.txt"
  done
done

echo "bench: $selections selections of each, in two rounds"
for round in 1 2; do
  for who in windows linux; do
    # shellcheck disable=SC2046
    $(command_of "$who") >/dev/null 2>&1 &
    app=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Sorvanto1\.0\.20131108$' | head -n 1)
    xdotool windowfocus --sync "$window"
    sleep 1
    xdotool key Tab Tab Tab Home # to the list, and its first sound, not counted
    sleep 1
    python3 bench/tools/selection_at_sink.py "$window" $((selections / 2)) >>"$results/select-$who.txt" \
      2>>"$results/select.err"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
    sleep 1
  done
done
echo "load_after=$(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"

python3 - "$results" <<'PY'
import pathlib, statistics, sys
results = pathlib.Path(sys.argv[1])
def row(name, values):
    values = sorted(values)
    return f"| {name} | {len(values)} | {statistics.median(values):.0f} | {values[-1]:.0f} |"
print("| measure | n | median ms | worst ms |")
print("| --- | --- | --- | --- |")
startup = {}
for line in (results / "startup.txt").read_text().split("\n"):
    if line:
        who, *pairs = line.split()
        fields = dict(p.split("=", 1) for p in pairs)
        startup.setdefault(who, []).append(float(fields["frame_ms"]))
for who in ("windows", "linux"):
    print(row(f"start to first frame, {who}", startup[who]))
for who in ("windows", "linux"):
    path = results / f"select-{who}.txt"
    print(row(f"selection to first audible sample, {who}", [float(v) for v in path.read_text().split()]))
PY
cat "$results/machine.txt"
