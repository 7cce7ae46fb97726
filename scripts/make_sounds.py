#!/usr/bin/env python3
"""Synthesizes the match's short sound clips as 16-bit mono PCM WAVs in content/sounds/.

roll: a rattle of clicks; hold: a short tick; select: a rising blip; commit: a soft two-note chime;
play: a quick upward swoop; button: a dry tick; win: a rising major arpeggio; lose: a falling minor line that sags at the end.
Every clip is deterministic (fixed seeds), so running it again rewrites the same files.
Run from the repository root: python3 scripts/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def tone(freq, seconds, volume=0.5, decay=8.0):
    n = int(RATE * seconds)
    return [volume * math.sin(2 * math.pi * freq * i / RATE) * math.exp(-decay * i / n) for i in range(n)]


def click(seconds=0.012, volume=0.6, rng=None):
    n = int(RATE * seconds)
    return [volume * (rng.random() * 2 - 1) * (1 - i / n) ** 2 for i in range(n)]


def roll():
    rng = random.Random(7)
    out = [0.0] * int(RATE * 0.45)
    t = 0.0
    while t < 0.4:
        start = int(t * RATE)
        for i, s in enumerate(click(rng=rng, volume=0.35 + 0.4 * rng.random())):
            if start + i < len(out):
                out[start + i] += s
        t += 0.015 + 0.035 * rng.random()
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def at(seconds, part):
    return [0.0] * int(RATE * seconds) + part


def glide(f0, f1, seconds, volume=0.4, decay=3.0):
    """A tone whose pitch slides from f0 to f1, phase-continuous so it does not click."""
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        phase += 2 * math.pi * (f0 + (f1 - f0) * i / n) / RATE
        out.append(volume * math.sin(phase) * math.exp(-decay * i / n))
    return out


def button():
    rng = random.Random(11)
    return mix(click(0.006, 0.5, rng), tone(2200, 0.03, 0.25, 12))


def play():
    """A quick upward swoop with a tick on top, shorter and brighter than the commit chime that follows it."""
    rng = random.Random(13)
    return mix(click(0.005, 0.3, rng), glide(440, 1320, 0.14, 0.4, 4))


def win():
    notes = (523, 659, 784, 1047)
    return mix(*[at(0.11 * k, tone(f, 0.5 if k == 3 else 0.3, 0.3, 4)) for k, f in enumerate(notes)])


def lose():
    return mix(tone(392, 0.3, 0.3, 3), at(0.22, tone(311, 0.3, 0.3, 3)), at(0.44, glide(262, 220, 0.55, 0.3, 3)))


if __name__ == "__main__":
    write("roll.wav", roll())
    write("hold.wav", tone(1400, 0.08, 0.45, 10))
    write("select.wav", [s for f in (660, 990) for s in tone(f, 0.06, 0.4, 3)])
    write("commit.wav", mix(tone(523, 0.35, 0.4, 5), [0.0] * int(RATE * 0.08) + tone(784, 0.27, 0.35, 5)))
    write("play.wav", play())
    write("button.wav", button())
    write("win.wav", win())
    write("lose.wav", lose())
