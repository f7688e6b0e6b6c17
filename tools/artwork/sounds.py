#!/usr/bin/env python3
"""Synthesises the default sound scheme: short 16-bit mono WAV files for the
sound events, and the scheme file Sounds.zdData that assigns them.

Usage: sounds.py DATA_DIR   (writes DATA_DIR/Sounds/*.wav and DATA_DIR/Sounds.zdData)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    if len(dst) < start + len(src):
        dst.extend([0.0] * (start + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def envelope(n, attack, decay_rate, release=0.04):
    """Linear attack, exponential decay, and a linear release so that no note ends in a click."""
    a = max(1, int(attack * RATE))
    r = max(1, min(n // 2, int(release * RATE)))
    return [(i / a if i < a else 1.0) * math.exp(-decay_rate * max(0, i - a) / RATE) * min(1.0, (n - i) / r)
            for i in range(n)]


def bell(freq, seconds, decay=6.0, bright=0.35):
    """A soft bell: the fundamental with a few gently inharmonic partials."""
    n = int(seconds * RATE)
    env = envelope(n, 0.004, decay)
    partials = [(1.0, 1.0, 1.0), (2.0, bright, 1.6), (3.01, bright * 0.4, 2.4), (4.2, bright * 0.15, 3.5)]
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.0
        for mult, amp, dmul in partials:
            v += amp * math.sin(2 * math.pi * freq * mult * t) * math.exp(-decay * (dmul - 1) * t)
        out.append(v * env[i])
    return out


def pluck(freq, seconds, decay=18.0):
    n = int(seconds * RATE)
    env = envelope(n, 0.002, decay)
    return [env[i] * (math.sin(2 * math.pi * freq * i / RATE) + 0.3 * math.sin(4 * math.pi * freq * i / RATE))
            for i in range(n)]


def sweep(f0, f1, seconds, decay=8.0, shape="sine"):
    n = int(seconds * RATE)
    env = envelope(n, 0.01, decay)
    phase, out = 0.0, []
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / n)
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase)
        if shape == "soft-square":
            v = math.tanh(3 * v)
        out.append(v * env[i])
    return out


def noise(seconds, decay, lowpass=0.2, seed=7):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, 0.001, decay)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rnd.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


def whoosh(seconds, seed=3):
    """Noise whose brightness and loudness swell and fade."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out, y = [], 0.0
    for i in range(n):
        x = i / n
        cut = 0.01 + 0.12 * x
        y += cut * (rnd.uniform(-1, 1) - y)
        out.append(y * math.sin(math.pi * x) ** 2)
    return out


def room(samples, taps=((0.047, 0.28), (0.083, 0.18), (0.131, 0.11), (0.197, 0.06))):
    """A light room echo so that the tones do not sound dry."""
    tail = max(int(d * RATE) for d, _ in taps)
    out = samples + [0.0] * tail
    for delay, gain in taps:
        d = int(delay * RATE)
        for i, v in enumerate(samples):
            out[i + d] += v * gain
    return out


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def normalise(samples, peak, floor=0.003):
    """Scales to the peak, cuts the tail once it is below the floor (relative), fades the end."""
    top = max(1e-9, max(abs(v) for v in samples))
    out = [v * peak / top for v in samples]
    end = len(out)
    while end > 1 and abs(out[end - 1]) < floor:
        end -= 1
    out = out[:end]
    fade = int(0.03 * RATE)
    for i in range(min(fade, len(out))):
        out[-1 - i] *= i / fade
    return out


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))


# ---------------------------------------------------------------- the sounds

def startup():
    s = silence(0.1)
    for k, (n, at) in enumerate([("C5", 0.0), ("E5", 0.11), ("G5", 0.22), ("C6", 0.33)]):
        mix(s, bell(note(n), 1.1 - k * 0.1, decay=4.5), at, 0.8 if k < 3 else 1.0)
    mix(s, bell(note("G6"), 0.7, decay=6, bright=0.1), 0.40, 0.25)
    return normalise(room(s), 0.6)


def shutdown():
    s = silence(0.05)
    for k, (n, at) in enumerate([("G5", 0.0), ("E5", 0.13), ("C5", 0.26)]):
        mix(s, bell(note(n), 0.7, decay=7, bright=0.25), at, 1.0 - k * 0.1)
    return normalise(room(s), 0.5)


def show_window():
    s = []
    mix(s, bell(note("E6"), 0.35, decay=10, bright=0.2), 0.0)
    mix(s, bell(note("A6"), 0.45, decay=9, bright=0.2), 0.08, 0.9)
    return normalise(room(s), 0.45)


def click():
    s = noise(0.03, 180, 0.5, seed=11)
    mix(s, pluck(2200, 0.03, 160), 0.0, 0.5)
    return normalise(s, 0.4)


def folder_start():
    s = sweep(520, 1040, 0.14, decay=10)
    return normalise(room(s, ((0.05, 0.2), (0.09, 0.1))), 0.35)


def folder_done():
    s = []
    mix(s, pluck(note("G5"), 0.18, 22), 0.0)
    mix(s, pluck(note("D6"), 0.28, 16), 0.07)
    return normalise(room(s), 0.4)


def save():
    s = []
    mix(s, pluck(note("D5"), 0.12, 30), 0.0, 0.8)
    mix(s, bell(note("A5"), 0.4, decay=9, bright=0.2), 0.06)
    mix(s, bell(note("D6"), 0.4, decay=9, bright=0.15), 0.12, 0.7)
    return normalise(room(s), 0.42)


def error():
    s = []
    mix(s, sweep(note("A4"), note("A4") * 0.98, 0.2, decay=9, shape="soft-square"), 0.0)
    mix(s, sweep(note("E4"), note("E4") * 0.97, 0.3, decay=8, shape="soft-square"), 0.16)
    return normalise(room(s), 0.45)


def launch():
    s = whoosh(0.45)
    s = [v * 0.6 for v in s]
    mix(s, sweep(220, 880, 0.4, decay=2), 0.0, 0.35)
    for n in ("C5", "E5", "G5", "C6"):
        mix(s, bell(note(n), 0.7, decay=6, bright=0.3), 0.34, 0.45)
    return normalise(room(s), 0.55)


def debug():
    s = []
    for k in range(3):
        mix(s, pluck(1320 + 220 * k, 0.05, 60), k * 0.06)
    return normalise(s, 0.3)


# Event number: file name, sound, wait flag.
EVENTS = {
    0: ("startup.wav", startup, False),
    1: ("shutdown.wav", shutdown, True),
    2: ("notice.wav", show_window, False),
    3: ("click.wav", click, False),
    4: ("folder-start.wav", folder_start, False),
    5: ("folder-done.wav", folder_done, False),
    6: ("save.wav", save, False),
    7: ("error.wav", error, False),
    8: ("launch.wav", launch, True),
    9: ("debug.wav", debug, False),
}
HEADER = b"Zephyrdeck sound events data ver 0.10"


def scheme_file(folder_name="Sounds"):
    """The scheme file: header, last record index as text at 80, records of events 0-14 from 256.
    Paths are relative to the scheme's own folder."""
    data = bytearray(256)
    data[0:len(HEADER)] = HEADER
    data[80:82] = b"14"
    for event in range(15):
        path = f"{folder_name}/{EVENTS[event][0]}".encode() if event in EVENTS else b""
        wait = -1 if event in EVENTS and EVENTS[event][2] else 0
        data += struct.pack("<H", len(path)) + path + struct.pack("<h", wait) + struct.pack("<H", 0)
    return bytes(data)


def main(data_dir):
    out = os.path.join(data_dir, "Sounds")
    os.makedirs(out, exist_ok=True)
    for event, (name, make, _) in EVENTS.items():
        write_wav(os.path.join(out, name), make())
    with open(os.path.join(data_dir, "Sounds.zdData"), "wb") as f:
        f.write(scheme_file())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../data"))
