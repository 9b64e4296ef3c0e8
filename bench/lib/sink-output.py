#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The sink-output side of bench/whole-vs-paplay.

  sink-output.py record FIFO FILE   reads a pipe sink's FIFO into FILE until ended; enlarges the
                                    pipe first, so that a reader that is not scheduled for a while
                                    does not make the sink drop what it could not write
  sink-output.py count FILE TONE    counts the sounds in FILE (s16le, between silences of 100
                                    samples or more) and how many of them are exactly TONE; prints
                                    "heard N whole M", then a line for each sound that is not whole
"""
import fcntl
import os
import signal
import sys

F_SETPIPE_SZ = 1031
PIPE_BYTES = 1 << 20
MIN_SILENCE = 100


def record(fifo, path):
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    descriptor = os.open(fifo, os.O_RDWR)
    fcntl.fcntl(descriptor, F_SETPIPE_SZ, PIPE_BYTES)
    with open(path, "wb", buffering=0) as out:
        while True:
            out.write(os.read(descriptor, 1 << 16))


def sounds(samples):
    found, begin, zeros = [], None, 0
    for index, sample in enumerate(samples):
        if sample:
            if begin is None:
                begin = index
            zeros = 0
        elif begin is not None:
            zeros += 1
            if zeros == MIN_SILENCE:
                found.append((begin, index + 1 - zeros))
                begin = None
    if begin is not None:
        end = len(samples)
        while not samples[end - 1]:
            end -= 1
        found.append((begin, end))
    return found


def count(path, tone_path):
    import array
    samples, tone = array.array("h"), array.array("h")
    with open(path, "rb") as capture:
        samples.frombytes(capture.read())
    with open(tone_path, "rb") as expected:
        tone.frombytes(expected.read())
    heard = sounds(samples)
    whole = 0
    for number, (begin, end) in enumerate(heard, 1):
        if samples[begin:end] == tone:
            whole += 1
            continue
        sound = samples[begin:end]
        differing = next((i for i, (a, b) in enumerate(zip(sound, tone)) if a != b),
                         min(len(sound), len(tone)))
        print(f"  sound {number}: {len(sound)} samples for {len(tone)}, "
              f"the first differing at {differing}", file=sys.stderr)
    print(f"heard {len(heard)} whole {whole}")


if __name__ == "__main__":
    {"record": record, "count": count}[sys.argv[1]](*sys.argv[2:])
