#!/usr/bin/env python3
"""Writes the game's own sounds into assets/sounds/: a short key click and a calm music loop.

Everything is synthesised from sines, deterministically, so running this again gives the same
bytes. Usage: scripts/make_sounds.py [output-dir]
"""

import math
import struct
import sys
import wave
from pathlib import Path

CLICK_RATE = 22050
MUSIC_RATE = 16000          # the loop has nothing above a few kHz; keeps the file small
BEAT = 0.8                  # 75 beats per minute
BARS = 2
LOOP_SECONDS = BEAT * 4 * BARS


def write_wav(path, rate, samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    scale = peak * 32767.0 / top
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def click():
    # A soft wooden tick: a falling sine burst with a tiny noise-like transient on top.
    n = int(CLICK_RATE * 0.045)
    samples = []
    phase = 0.0
    for i in range(n):
        t = i / CLICK_RATE
        freq = 2100.0 - 9000.0 * t
        phase += 2.0 * math.pi * freq / CLICK_RATE
        body = math.sin(phase) * math.exp(-t * 95.0)
        transient = math.sin(i * 2.3999) * math.sin(i * 0.7371) * math.exp(-t * 900.0)
        attack = min(1.0, i / 12.0)  # no step at the very start
        samples.append(attack * (body + 0.35 * transient))
    samples.append(0.0)
    return samples


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def add_voice(buffer, start, length, freq, level, attack, release, partials):
    """Adds one note into the circular buffer, so tails that run past the end wrap around and the
    loop joins without a seam."""
    size = len(buffer)
    first = int(start * MUSIC_RATE)
    total = int((length + release) * MUSIC_RATE)
    for i in range(total):
        t = i / MUSIC_RATE
        if t < attack:
            env = t / attack
        elif t < length:
            env = 1.0
        else:
            env = max(0.0, 1.0 - (t - length) / release)
        env *= env
        value = 0.0
        for multiple, gain, detune in partials:
            value += gain * math.sin(2.0 * math.pi * freq * multiple * (1.0 + detune) * t)
        buffer[(first + i) % size] += level * env * value


def add_pluck(buffer, start, freq, level):
    size = len(buffer)
    first = int(start * MUSIC_RATE)
    for i in range(int(1.6 * MUSIC_RATE)):
        t = i / MUSIC_RATE
        env = min(1.0, t / 0.004) * math.exp(-t * 3.2)
        value = math.sin(2.0 * math.pi * freq * t) + 0.25 * math.sin(4.0 * math.pi * freq * t) * math.exp(-t * 6.0)
        buffer[(first + i) % size] += level * env * value


def music():
    buffer = [0.0] * int(LOOP_SECONDS * MUSIC_RATE)
    # Cmaj7, Am7, Fmaj7, G6: two beats each, over two bars.
    chords = [
        (48, [60, 64, 67, 71]),
        (45, [57, 60, 64, 67]),
        (41, [57, 60, 64, 65]),
        (43, [55, 59, 62, 64]),
    ]
    chord_length = LOOP_SECONDS / len(chords)
    pad = [(1.0, 0.6, -0.0015), (1.0, 0.6, 0.0015), (2.0, 0.12, 0.0)]
    bass = [(1.0, 1.0, 0.0), (2.0, 0.2, 0.0)]
    arpeggio = [0, 2, 1, 3, 2, 1, 3, 2]
    for index, (root, notes) in enumerate(chords):
        start = index * chord_length
        for midi in notes:
            add_voice(buffer, start, chord_length, note_freq(midi), 0.16, 0.45, 0.9, pad)
        add_voice(buffer, start, chord_length, note_freq(root), 0.30, 0.08, 0.6, bass)
        steps = int(round(chord_length / (BEAT / 2)))
        for step in range(steps):
            midi = notes[arpeggio[(index * steps + step) % len(arpeggio)]] + 12
            add_pluck(buffer, start + step * BEAT / 2, note_freq(midi), 0.12 if step % 2 else 0.17)
    return buffer


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "sounds"
    out.mkdir(parents=True, exist_ok=True)
    write_wav(out / "click.wav", CLICK_RATE, click(), 0.7)
    write_wav(out / "music.wav", MUSIC_RATE, music(), 0.5)
    for name in ("click.wav", "music.wav"):
        print(f"{out / name}: {(out / name).stat().st_size} bytes")


if __name__ == "__main__":
    main()
