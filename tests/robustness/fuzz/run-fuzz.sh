#!/usr/bin/env bash
# Builds the recording decoder's libFuzzer target with clang (ASan + UBSan) in a folder of its own and
# fuzzes it for a while. Not part of the test suite: it takes minutes and needs clang.
#
#   run-fuzz.sh [SECONDS] [BUILD_DIR]      (defaults: 600 and /tmp/sorvanto-fuzz)
#
# The run starts from the committed corpus (tests/robustness/fuzz/corpus/) and grows a copy of it in
# BUILD_DIR/corpus, so the repository is never written. Inputs that crash, leak or hang land in
# BUILD_DIR/artifacts/; the script exits non-zero when there are any. To keep one as a regression
# fixture, copy it into the committed corpus under a name starting with "crash-": the ctest
# robustness_decode_corpus then replays it on every run. The found-* files are what an earlier run's
# -merge=1 kept beyond the seeds: the smallest inputs that reach each of the decoder's other paths.
#
# The seeds (seed-*) are a tenth of a second of a sine made with sox and encoded by lame, one file per
# shape the file name tells: MPEG-1, -2 and -2.5, mono and stereo, with an Info header, an ID3v1 or
# ID3v2 tag, or nothing but frames; e.g.
#   sox -n -b 16 -r 22050 -c 2 t.wav synth 0.1 sine 440 vol 0.5 && lame -m j -V 9 --id3v2-only --tt T t.wav seed.mp3
#
# Needs clang and its runtime libraries (Debian: clang, libclang-rt-14-dev) plus libmpg123-dev.
# libmpg123 itself is the system's, so coverage guides the fuzzer through Sorvanto's own code and its
# handling of every result the library returns, not through the library's internals.
set -euo pipefail

seconds=${1:-600}
build=${2:-/tmp/sorvanto-fuzz}
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../../src" && pwd)

cxx=${CXX:-}
if [ -z "$cxx" ]; then
  for candidate in clang++ clang++-14 clang++-15 clang++-16; do
    if command -v "$candidate" >/dev/null; then cxx=$candidate; break; fi
  done
fi
[ -n "$cxx" ] || { echo "run-fuzz.sh: clang++ not found (Debian: apt-get install clang libclang-rt-14-dev)" >&2; exit 2; }

mkdir -p "$build/corpus" "$build/artifacts"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$src" $(pkg-config --cflags libmpg123))
echo "run-fuzz.sh: building with $cxx in $build"
"$cxx" "${flags[@]}" "$here/DecodeFuzzer.cpp" "$src/audio/Mp3Decoder.cpp" \
  $(pkg-config --libs libmpg123) -o "$build/decode_fuzzer"

cp -n "$here"/corpus/* "$build/corpus/" 2>/dev/null || true

# -timeout: no input may take seconds (the real bound is the window not freezing); -rss_limit_mb: a
# decoded clip is capped far below this, so more means the bounds do not hold.
status=0
(cd "$build" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   timeout --signal=INT $((seconds + 120)) ./decode_fuzzer -max_total_time="$seconds" -max_len=16384 -timeout=10 \
   -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$build/corpus") \
  2>&1 | tee "$build/fuzz.log" || status=$?

found=$(find "$build/artifacts" -type f | wc -l)
echo "run-fuzz.sh: $(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$build/fuzz.log" | grep -Eo '[0-9]+$' || echo '?') inputs run, $found crashing input(s) in $build/artifacts"
if [ "$found" -gt 0 ] || [ "$status" -ne 0 ]; then
  exit 1
fi
