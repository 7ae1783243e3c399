#!/usr/bin/env python3
"""What a recording of the null sink held, checked against the tones that were to play, in order.

    tones.py HEARD.raw EXPECTED...

HEARD.raw is parec's raw 48 kHz stereo s16le. Each EXPECTED is a frequency in Hz, optionally with a
longest length (660<1.5: a 660 Hz tone that a new selection cut off, so less than 1.5 s of it is heard,
and hardly any once the next tone has begun).

The left channel is cut into 50 ms blocks; a loud block's pitch comes from its zero crossings and is
counted for the expected tone within 5 % of it. Under load Wine loses parts of a sound and a block
across a change of tone has no clean pitch, so neither gaps nor stray blocks count: each tone must be
heard for at least 0.1 s, and the tones must begin (two blocks in a row) in the expected order.
"""
import array
import sys

RATE, BLOCK = 48000, 2400
SECONDS = BLOCK / RATE


def pitch(block):
    crossings, side = 0, 0
    for v in block:
        now = 1 if v > 500 else -1 if v < -500 else side
        crossings += side != 0 and now != side
        side = now
    return crossings / 2 / SECONDS


def main():
    expected = []
    for token in sys.argv[2:]:
        f, _, longest = token.partition("<")
        expected.append((float(f), float(longest) if longest else None))
    samples = array.array("h", open(sys.argv[1], "rb").read())
    left = samples[0::2]
    heard = []  # the expected tone's index of every loud block with a clean pitch, in time order
    stray = 0
    for at in range(0, len(left) - BLOCK, BLOCK):
        block = left[at:at + BLOCK]
        if max(abs(v) for v in block) < 1000:
            continue
        f = pitch(block)
        match = [i for i, (want, _) in enumerate(expected) if abs(f - want) <= want * 0.05]
        if match:
            heard.append(match[0])
        else:
            stray += 1
    total = [heard.count(i) * SECONDS for i in range(len(expected))]
    print("heard:", ", ".join(f"{want:.0f} Hz {s:.2f} s" for (want, _), s in zip(expected, total)),
          f"(and {stray * SECONDS:.2f} s of no clean pitch)")
    for i, (want, _) in enumerate(expected):
        if total[i] < 0.1:
            sys.exit(f"{want:.0f} Hz was not heard")
    # Where each tone begins: its first two blocks in a row, so one stray block does not count.
    first = [next((at for at in range(len(heard) - 1) if heard[at] == heard[at + 1] == i), len(heard))
             for i in range(len(expected))]
    if first != sorted(first):
        sys.exit("the tones were not heard in the order they were played")
    for i, (want, longest) in enumerate(expected):
        if longest is None:
            continue
        if total[i] >= longest:
            sys.exit(f"{total[i]:.2f} s of {want:.0f} Hz: it was not cut off within {longest} s")
        if i + 1 < len(expected):
            after = heard[first[i + 1]:].count(i) * SECONDS
            if after > 0.3:
                sys.exit(f"{after:.2f} s of {want:.0f} Hz went on after the next tone began")


main()
