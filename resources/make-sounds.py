#!/usr/bin/env python3
"""Writes the quiz's answer sounds to the two files given: a bright rising chime for a right
answer, and a soft low buzz for a wrong one. Mono, 16-bit PCM, 44.1 kHz; the
same bytes on every run.

Each ends in silence because the player loses about the last 140 ms of a clip, and each is
shorter than the popup that plays it (1200 ms and 700 ms)."""

import array
import math
import sys
import wave

RATE = 44100
TAIL_S = 0.2  # silence at the end


def chime():
    """Four bell-like notes a major arpeggio apart, each entering 70 ms after the one before."""
    notes = [1046.50, 1318.51, 1567.98, 2093.00]  # C6 E6 G6 C7
    step, ring = 0.07, 0.5
    length = step * (len(notes) - 1) + ring
    out = [0.0] * int(length * RATE)
    for k, freq in enumerate(notes):
        start = int(k * step * RATE)
        for i in range(int(ring * RATE)):
            t = i / RATE
            attack = min(1.0, t / 0.004)
            decay = math.exp(-t * 7.0)
            # A little of the octave and the twelfth makes it ring like a small bell.
            tone = (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(2 * math.pi * 2 * freq * t) * math.exp(-t * 12)
                    + 0.12 * math.sin(2 * math.pi * 3 * freq * t) * math.exp(-t * 18))
            out[start + i] += 0.22 * attack * decay * tone
    return out


def buzz():
    """A low tone with a few soft harmonics, rounded at both ends so that it does not click."""
    freq, length = 130.81, 0.34  # C3
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        envelope = min(1.0, t / 0.02, (length - t) / 0.08)
        wobble = 1 + 0.004 * math.sin(2 * math.pi * 6 * t)
        phase = 2 * math.pi * freq * wobble * t
        tone = sum(math.sin(n * phase) / (n * n) for n in (1, 2, 3, 4, 5))
        out.append(0.4 * envelope * tone)
    return out


def write(path, samples):
    samples = samples + [0.0] * int(TAIL_S * RATE)
    frames = array.array("h", (max(-32767, min(32767, round(s * 32767))) for s in samples))
    if sys.byteorder == "big":
        frames.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames.tobytes())


def main():
    right, wrong = sys.argv[1:3]
    write(right, chime())
    write(wrong, buzz())


if __name__ == "__main__":
    main()
