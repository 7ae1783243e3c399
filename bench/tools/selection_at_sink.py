#!/usr/bin/env python3
"""Selection to first audible sample, timed from outside a running program: presses Down (or Up, to
stay inside the list) in its window with xdotool and waits for the first loud sample at the PulseAudio
null sink's monitor, which parec streams here in 5 ms reads. Every voice is a short tone, and each
selection waits for quiet first, so each measurement starts from silence.

    selection_at_sink.py WINDOW_ID COUNT         prints one latency in ms a line

The same path (X server, the program, its sound output, the sound server, parec) is timed for every
program measured, so two programs measured in one run compare; the figure is an upper bound of what a
user hears, by the monitor's own delay.
"""
import array
import os
import subprocess
import sys
import threading
import time

RATE, CHANNELS, LOUD = 48000, 2, 1000
READ = RATE * CHANNELS * 2 // 200  # 5 ms


class Listener:
    def __init__(self, sink):
        self.process = subprocess.Popen(
            ["parec", "--latency-msec=5", "-d", f"{sink}.monitor", "--raw", "--format=s16le",
             f"--rate={RATE}", f"--channels={CHANNELS}"], stdout=subprocess.PIPE)
        self.lock = threading.Lock()
        self.last_loud = 0.0
        self.first_loud_after = None  # (since, when)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        fd = self.process.stdout.fileno()
        while True:
            chunk = os.read(fd, READ)
            if not chunk:
                return
            now = time.monotonic()
            samples = array.array("h", chunk[: len(chunk) // 2 * 2])
            loud = [i for i, v in enumerate(samples) if abs(v) > LOUD]
            if not loud:
                continue
            # The first loud sample came this long before the end of the read.
            at = now - (len(samples) - loud[0]) / (RATE * CHANNELS)
            with self.lock:
                self.last_loud = now
                if self.first_loud_after and self.first_loud_after[1] is None and at >= self.first_loud_after[0]:
                    self.first_loud_after = (self.first_loud_after[0], at)

    def wait_quiet(self, seconds=0.4, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                if time.monotonic() - self.last_loud >= seconds:
                    return
            time.sleep(0.02)

    def time_press(self, key, timeout=5.0):
        since = time.monotonic()
        with self.lock:
            self.first_loud_after = (since, None)
        subprocess.run(["xdotool", "key", key], check=True)
        end = since + timeout
        while time.monotonic() < end:
            with self.lock:
                heard = self.first_loud_after[1]
            if heard is not None:
                return (heard - since) * 1000
            time.sleep(0.002)
        return None


def main():
    window, count = sys.argv[1], int(sys.argv[2])
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    listener = Listener(os.environ.get("PULSE_TEST_SINK", "test_sink"))
    time.sleep(1.0)
    missed = 0
    for i in range(count):
        listener.wait_quiet()
        ms = listener.time_press("Down" if (i // 20) % 2 == 0 else "Up")
        if ms is None:
            missed += 1
        else:
            print(f"{ms:.1f}", flush=True)
    listener.process.terminate()
    if missed:
        print(f"selection_at_sink: {missed} of {count} selections were not heard", file=sys.stderr)


main()
