#!/usr/bin/env python3
"""What a recording of the null sink held, as a sequence of tones, checked against the tones expected.

    tones.py HEARD.raw EXPECTED...

HEARD.raw is parec's raw 48 kHz stereo s16le. Each EXPECTED is a frequency in Hz, optionally with a
longest length (660<1.5: a 660 Hz tone heard for less than 1.5 s, a sound a new selection cut off).
The left channel is cut into 50 ms blocks; a loud block's pitch comes from its zero crossings, and
neighbouring blocks of one pitch (within 5 %) make one tone. Quiet gaps do not split a tone, and tones
shorter than 0.1 s are not counted, so a sound server that drops a moment under load changes neither
the order nor the pitches; lengths are checked only where a cut is to be shown.
"""
import array
import sys

RATE, BLOCK = 48000, 2400


def pitch(block):
    crossings, side = 0, 0
    for v in block:
        now = 1 if v > 500 else -1 if v < -500 else side
        crossings += side != 0 and now != side
        side = now
    return crossings / 2 / (len(block) / RATE)


def tones(path):
    samples = array.array("h", open(path, "rb").read())
    left = samples[0::2]
    heard = []  # [frequency, seconds]
    for at in range(0, len(left) - BLOCK, BLOCK):
        block = left[at:at + BLOCK]
        if max(abs(v) for v in block) < 1000:
            continue
        f = pitch(block)
        if heard and abs(f - heard[-1][0]) <= heard[-1][0] * 0.05:
            heard[-1][1] += BLOCK / RATE
        else:
            heard.append([f, BLOCK / RATE])
    return [(f, s) for f, s in heard if s >= 0.1]


def main():
    heard = tones(sys.argv[1])
    print("heard:", ", ".join(f"{f:.0f} Hz {s:.2f} s" for f, s in heard))
    expected = []
    for token in sys.argv[2:]:
        f, _, longest = token.partition("<")
        expected.append((float(f), float(longest) if longest else None))
    if len(heard) != len(expected):
        sys.exit(f"expected {len(expected)} tones ({' '.join(sys.argv[2:])}), heard {len(heard)}")
    for (f, s), (want, longest) in zip(heard, expected):
        if abs(f - want) > want * 0.05:
            sys.exit(f"heard {f:.0f} Hz where {want:.0f} Hz was to play")
        if longest is not None and s >= longest:
            sys.exit(f"the {want:.0f} Hz sound lasted {s:.2f} s: it was not cut off within {longest} s")


main()
