#!/usr/bin/env bash
# Builds the benchmarks, runs every measurement on this machine against its peer in the same run, and
# prints a table of medians and ratios. Raw results stay in build/bench/results/.
#
#   bench/run.sh
#
# Settings (environment):
#   BENCH_STARTS=21       start-up runs of each program (alternating program, bare window, list
#                         window, bare window linked with the audio libraries; two warm-up rounds
#                         come first and are not counted)
#   BENCH_SELECTIONS=200  selections timed (each followed by the QMediaPlayer peer on the same file)
#   BENCH_GENERATE=1      time generating all voices from scratch; 0 reuses the voices already built
#   BENCH_SKIP=""         space-separated parts to leave out: startup select decode hold memory generate search
#
# Needs root (or sudo) only to install what is missing: Google Benchmark, the X DAMAGE headers, Xvfb,
# PulseAudio, mpg123, and GStreamer's good plugins so the QMediaPlayer peer can play MP3.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/bench
results=$build/results
starts=${BENCH_STARTS:-21}
selections=${BENCH_SELECTIONS:-200}
generate=${BENCH_GENERATE:-1}
skip=" ${BENCH_SKIP:-} "
wanted() { [[ "$skip" != *" $1 "* ]]; }

packages=(
  g++ cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev libmpg123-dev libpulse-dev libsonic-dev unicode-data opencc
  fonts-noto-cjk python3-fonttools
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  espeak-ng lame sox python3 xvfb pulseaudio pulseaudio-utils mpg123 time
  libbenchmark-dev libxcb1-dev libxcb-damage0-dev gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  valgrind
)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/packages.sh"
install_missing "${packages[@]}"

echo "bench: building in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSORVANTO_BUILD_BENCH=ON \
  -DSORVANTO_BUILD_TESTS=OFF -DSORVANTO_GENERATE_VOICES=OFF -DSORVANTO_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j 2 --target sorvanto sorvanto-pronounce bare_window list_window bare_window_audio_libs first_frame ui_latency \
  decode_bench session_memory search_bench >/dev/null

rm -rf "$results"
mkdir -p "$results"
program=$build/src/ui/sorvanto
sound=$build/src/ui/Sound
# The harness finds the voices beside itself, as the program does.
ln -sfn "$sound" "$build/bench/Sound"

{
  echo "cores=$(nproc)"
  echo "cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
  echo "ram=$(free -g | awk '/^Mem:/{print $2}') GiB"
  echo "load_before=$(cut -d' ' -f1-3 /proc/loadavg)"
} >"$results/machine.txt"

# Generating from scratch times the generator and also leaves the voices every other part plays.
if wanted generate && [ "$generate" = 1 ]; then
  echo "bench: generating all voices from scratch (both cores, about a minute)"
  fresh=$build/voices-fresh
  rm -rf "$fresh"
  /usr/bin/time -f "generate_seconds=%e user=%U sys=%S" -o "$results/generate.txt" \
    /usr/bin/python3 tools/voices/generate-voices --pronounce "$build/tools/pronounce/sorvanto-pronounce" data/phrases.txt "$fresh" >"$results/generate.log" 2>&1
  echo "voices=$(find "$fresh" -maxdepth 1 -name '*.mp3' | wc -l)" >>"$results/generate.txt"
  rm -rf "$sound"
  mv "$fresh" "$sound"
elif { wanted select || wanted hold || wanted decode || wanted memory; } && [ ! -f "$sound/1131.mp3" ]; then
  echo "bench: making the voices once"
  /usr/bin/python3 tools/voices/generate-voices --pronounce "$build/tools/pronounce/sorvanto-pronounce" data/phrases.txt "$sound" >"$results/generate.log" 2>&1
fi

source scripts/xvfb.sh
runtime=$(mktemp -d)
cleanup() { stop_xvfb; rm -rf "$runtime"; }
trap cleanup EXIT
start_xvfb
# The same quiet environment for the program and its peers: no desktop session to talk to.
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS

if wanted startup; then
  echo "bench: start-up, $starts runs of each program, alternating"
  for round in $(seq -2 "$starts"); do
    for who in program peer list audio; do
      case $who in
        program) command=("$program") ;;
        peer) command=("$build/bench/bare_window") ;;
        list) command=("$build/bench/list_window" "$root/data/phrases.txt") ;;
        audio) command=("$build/bench/bare_window_audio_libs") ;;
      esac
      line=$(timeout 60 "$build/bench/first_frame" -- "${command[@]}" 2>>"$results/startup.err") || {
        echo "bench: $who showed no frame (see $results/startup.err)" >&2; exit 1; }
      ((round > 0)) && echo "$who $line" >>"$results/startup.txt"
    done
  done
fi

if wanted select; then
  echo "bench: $selections selections against QMediaPlayer (about $((selections * 9 / 10)) s)"
  timeout 900 tests/support/run_with_pulse.sh "$build/bench/ui_latency" select "$selections" 150 \
    >"$results/select.txt" 2>"$results/select.err" || echo "bench: the selection run reported problems (see $results/select.err)" >&2
fi

if wanted hold; then
  echo "bench: holding Down through the list (about 40 s)"
  timeout 600 tests/support/run_with_pulse.sh "$build/bench/ui_latency" hold-down 33.333 \
    >"$results/hold.txt" 2>"$results/hold.err" || echo "bench: the hold-Down run reported problems (see $results/hold.err)" >&2
fi

if wanted decode; then
  echo "bench: decoding one voice, against mpg123 and reading the bytes"
  timeout 600 "$build/bench/decode_bench" "$sound" --seconds 2 --benchmark_repetitions=15 \
    --benchmark_enable_random_interleaving=true --benchmark_out="$results/decode.json" --benchmark_out_format=json \
    >"$results/decode.txt" 2>&1
fi

if wanted memory; then
  echo "bench: memory over a session (about 2 minutes, and a minute to make a 9-minute recording once)"
  long=$build/long-recording.mp3
  if [ ! -f "$long" ]; then
    sox -D -n -b 16 -r 44100 -c 2 "$runtime/long.wav" synth 540 pinknoise vol 0.3
    lame --quiet -b 320 "$runtime/long.wav" "$long"
    rm -f "$runtime/long.wav"
  fi
  timeout 900 tests/support/run_with_pulse.sh "$build/bench/session_memory" 500 125 "$long" \
    >"$results/memory.txt" 2>"$results/memory.err" || echo "bench: the memory run reported problems (see $results/memory.err)" >&2
fi

if wanted search; then
  echo "bench: close matches and the ranked search against the exact search, 20-letter and 20-character queries over every item"
  timeout 600 "$build/bench/search_bench" --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true >"$results/search.txt" 2>&1
fi

echo "load_after=$(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"
/usr/bin/python3 bench/tools/summarize.py "$results"
