#!/usr/bin/env python3
"""Synthesise nadi's sound effects and its background tune into assets/Sounds/.

Standard library only (wave, math, struct, random), so a parent or teacher can
re-run it anywhere: `python3 tools/make_sounds.py`. The output is deterministic
(fixed random seed), so re-running it leaves the committed WAVs unchanged.

All files are 16-bit PCM mono at 22050 Hz. Everything is normalised to a peak
of about -6 dBFS, which keeps the effects friendly on a phone speaker and
leaves headroom when an effect plays over the music.

The sounds are meant for small children: bright, short, soft-edged. Every note
has a real attack and release so nothing clicks, and the "wrong" sound is a
gentle bonk rather than a harsh buzzer.
"""

import math
import os
import random
import struct
import wave

RATE = 22050
PEAK_DBFS = -6.0
TAU = 2.0 * math.pi

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")

rng = random.Random(20240611)


def note_freq(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def envelope(t, dur, attack, release, decay=0.0):
    """Attack-(exponential decay)-release envelope, 0 outside [0, dur]."""
    if t < 0.0 or t >= dur:
        return 0.0
    if t < attack:
        a = 0.5 - 0.5 * math.cos(math.pi * t / attack)  # smooth start
    else:
        a = math.exp(-decay * (t - attack)) if decay > 0.0 else 1.0
    tail = dur - t
    if tail < release:
        a *= 0.5 - 0.5 * math.cos(math.pi * tail / release)  # smooth end
    return a


def add_tone(buf, start, dur, freq, amp, partials=((1, 1.0),), attack=0.005,
             release=0.03, decay=0.0, glide_to=None, vibrato=0.0, wrap=False):
    """Add a tone of additive partials. glide_to bends the pitch exponentially
    from freq to glide_to over the note. wrap=True writes past the end of buf
    back into its start, so a looping track has no seam."""
    n0 = int(round(start * RATE))
    count = int(round(dur * RATE))
    size = len(buf)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq
        if glide_to is not None:
            f = freq * (glide_to / freq) ** (t / dur)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 5.0 * t)
        phase += TAU * f / RATE
        e = envelope(t, dur, attack, release, decay)
        if e == 0.0:
            continue
        s = 0.0
        for mult, weight in partials:
            # Upper partials fade faster, like a struck or plucked sound.
            s += weight * math.sin(phase * mult) * (math.exp(-decay * 0.5 * (mult - 1) * t) if decay else 1.0)
        idx = n0 + i
        if wrap:
            buf[idx % size] += amp * e * s
        elif idx < size:
            buf[idx] += amp * e * s


def add_noise(buf, start, dur, amp, attack, release, cutoff_from, cutoff_to, decay=0.0):
    """Band-limited noise: white noise through two one-pole low-passes with a
    swept cutoff, minus a slower low-pass (so it is a soft band-pass)."""
    n0 = int(round(start * RATE))
    count = int(round(dur * RATE))
    lp1 = lp2 = low = 0.0
    for i in range(count):
        t = i / RATE
        fc = cutoff_from * (cutoff_to / cutoff_from) ** (t / dur)
        k = 1.0 - math.exp(-TAU * fc / RATE)
        x = rng.uniform(-1.0, 1.0)
        lp1 += k * (x - lp1)
        lp2 += k * (lp1 - lp2)
        kl = 1.0 - math.exp(-TAU * (fc * 0.25) / RATE)
        low += kl * (lp2 - low)
        e = envelope(t, dur, attack, release, decay)
        idx = n0 + i
        if idx < len(buf):
            buf[idx] += amp * e * (lp2 - low) * 3.0


def fade_edges(buf, ms=4.0):
    n = min(int(RATE * ms / 1000.0), len(buf) // 2)
    for i in range(n):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g


def normalise(buf, dbfs=PEAK_DBFS):
    peak = max(abs(s) for s in buf) or 1.0
    gain = 10.0 ** (dbfs / 20.0) / peak
    return [s * gain for s in buf]


def write_wav(name, buf):
    os.makedirs(OUT_DIR, exist_ok=True)
    path = os.path.join(OUT_DIR, name)
    frames = bytearray()
    for s in buf:
        v = int(round(s * 32767.0))
        frames += struct.pack("<h", max(-32767, min(32767, v)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    print("wrote %-14s %5.2f s" % (name, len(buf) / RATE))


# Timbres: (multiple, weight) partial lists.
BELL = ((1, 1.0), (2, 0.45), (3, 0.2), (4.2, 0.08))
SOFT = ((1, 1.0), (2, 0.25), (3, 0.08))
FLUTE = ((1, 1.0), (2, 0.12), (3, 0.04))
BRASS = ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.22), (5, 0.12), (6, 0.06))
BASS = ((1, 1.0), (2, 0.35), (3, 0.1))


def make_correct():
    buf = buffer(0.32)
    add_tone(buf, 0.00, 0.16, note_freq("E6"), 0.6, BELL, attack=0.004, release=0.04, decay=14)
    add_tone(buf, 0.09, 0.23, note_freq("A6"), 0.7, BELL, attack=0.004, release=0.08, decay=10)
    return buf


def make_wrong():
    # Two soft, low "boing" notes bending down: clearly "not that one" but not scary.
    buf = buffer(0.32)
    add_tone(buf, 0.00, 0.14, 220.0, 0.8, SOFT, attack=0.008, release=0.05, decay=8, glide_to=185.0)
    add_tone(buf, 0.13, 0.19, 175.0, 0.8, SOFT, attack=0.008, release=0.08, decay=7, glide_to=140.0)
    return buf


def make_time_up():
    buf = buffer(0.82)
    for k in range(3):  # tick-tock
        t0 = 0.02 + k * 0.13
        add_tone(buf, t0, 0.035, 1800.0 if k % 2 == 0 else 1500.0, 0.5, ((1, 1.0), (2.7, 0.3)),
                 attack=0.001, release=0.02, decay=60)
        add_noise(buf, t0, 0.02, 0.25, 0.001, 0.015, 5000.0, 3000.0)
    add_tone(buf, 0.40, 0.42, 880.0, 0.7, SOFT, attack=0.01, release=0.15, decay=2, glide_to=330.0,
             vibrato=0.01)
    return buf


def make_level_up():
    buf = buffer(0.72)
    notes = ["C5", "E5", "G5", "C6", "E6"]
    for k, n in enumerate(notes):
        last = k == len(notes) - 1
        add_tone(buf, k * 0.09, 0.34 if last else 0.2, note_freq(n), 0.5, BELL, attack=0.004,
                 release=0.12 if last else 0.05, decay=5 if last else 9)
    add_tone(buf, 0.36, 0.34, note_freq("G5"), 0.25, BELL, attack=0.004, release=0.12, decay=5)
    return buf


def make_game_over():
    buf = buffer(1.25)
    phrase = [("G4", 0.00, 0.30), ("E4", 0.26, 0.30), ("D4", 0.52, 0.30), ("C4", 0.78, 0.46)]
    for n, t0, d in phrase:
        add_tone(buf, t0, d, note_freq(n), 0.55, FLUTE, attack=0.03, release=0.12, decay=1.5,
                 vibrato=0.004)
    add_tone(buf, 0.78, 0.46, note_freq("C3"), 0.3, BASS, attack=0.04, release=0.2, decay=1.5)
    return buf


def make_victory():
    buf = buffer(1.55)
    # ta-ta-ta-taaa, then a bright held chord
    seq = [("G4", 0.00, 0.12), ("G4", 0.13, 0.12), ("G4", 0.26, 0.12), ("C5", 0.39, 0.30),
           ("G4", 0.70, 0.13), ("C5", 0.84, 0.68)]
    for n, t0, d in seq:
        add_tone(buf, t0, d, note_freq(n), 0.45, BRASS, attack=0.012, release=0.06 if d < 0.5 else 0.3,
                 decay=1.2 if d > 0.5 else 3)
    for n in ("E5", "G5", "C6"):
        add_tone(buf, 0.84, 0.68, note_freq(n), 0.22, BELL, attack=0.01, release=0.3, decay=2.5)
    add_tone(buf, 0.39, 0.30, note_freq("C3"), 0.35, BASS, attack=0.01, release=0.06)
    add_tone(buf, 0.84, 0.68, note_freq("C3"), 0.35, BASS, attack=0.01, release=0.3, decay=1.5)
    # a little sparkle on top
    for k, n in enumerate(("C7", "G6", "E7")):
        add_tone(buf, 0.9 + k * 0.1, 0.2, note_freq(n), 0.08, ((1, 1.0),), attack=0.002, release=0.1,
                 decay=15)
    return buf


def make_click():
    buf = buffer(0.06)
    add_tone(buf, 0.0, 0.05, 1400.0, 0.6, ((1, 1.0), (2.3, 0.25)), attack=0.001, release=0.02, decay=70)
    add_noise(buf, 0.0, 0.012, 0.3, 0.0005, 0.008, 6000.0, 4000.0)
    return buf


def make_select():
    buf = buffer(0.1)
    add_tone(buf, 0.0, 0.09, 420.0, 0.8, ((1, 1.0), (2, 0.15)), attack=0.002, release=0.04, decay=25,
             glide_to=900.0)
    return buf


def make_load():
    buf = buffer(0.42)
    add_noise(buf, 0.0, 0.42, 1.0, 0.16, 0.22, 500.0, 4000.0)
    add_tone(buf, 0.02, 0.38, 300.0, 0.12, SOFT, attack=0.12, release=0.2, glide_to=700.0)
    return buf


# ---- background tune -------------------------------------------------------

BPM = 100
BEAT = 60.0 / BPM  # 0.6 s = 13230 samples, so bars fall on whole samples
BARS = 8
BEATS_PER_BAR = 4

# (chord root, chord notes) per bar; ends on G so bar 8 leads back to bar 1's C.
CHORDS = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]),
          ("G2", ["G3", "B3", "D4"]), ("C3", ["C4", "E4", "G4"]), ("F2", ["F3", "A3", "C4"]),
          ("G2", ["G3", "B3", "D4"]), ("G2", ["G3", "B3", "D4"])]
FIFTHS = {"C3": "G2", "A2": "E3", "F2": "C3", "G2": "D3"}

# Melody as (note or None, beats) per bar; each bar sums to 4 beats.
MELODY = [
    [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1)],
    [("E5", 2), ("C5", 1), ("D5", 1)],
    [("C5", 1), ("A4", 1), ("C5", 1), ("D5", 1)],
    [("D5", 2), ("B4", 1), (None, 1)],
    [("E5", 1), ("G5", 1), ("A5", 1), ("C6", 1)],
    [("A5", 2), ("G5", 1), ("F5", 1)],
    [("E5", 1), ("D5", 1), ("C5", 1), ("D5", 1)],
    [("G4", 1), ("B4", 1), ("D5", 2)],
]


def make_music():
    total = BARS * BEATS_PER_BAR * BEAT
    buf = buffer(total)
    for bar in range(BARS):
        bar_t = bar * BEATS_PER_BAR * BEAT
        root, chord = CHORDS[bar]
        # bass: root on beat 1, fifth on beat 3, plucked and round
        add_tone(buf, bar_t, 2 * BEAT, note_freq(root), 0.22, BASS, attack=0.02, release=0.25,
                 decay=1.2, wrap=True)
        add_tone(buf, bar_t + 2 * BEAT, 2 * BEAT, note_freq(FIFTHS[root]), 0.18, BASS, attack=0.02,
                 release=0.25, decay=1.2, wrap=True)
        # soft pad holding the chord, slow swell
        for n in chord:
            add_tone(buf, bar_t, BEATS_PER_BAR * BEAT + 0.3, note_freq(n), 0.05, FLUTE, attack=0.5,
                     release=0.7, wrap=True)
        # gentle off-beat chord plucks (music-box feel)
        for b in range(BEATS_PER_BAR):
            t0 = bar_t + (b + 0.5) * BEAT
            for n in chord[1:]:
                add_tone(buf, t0, 0.35, note_freq(n) * 2, 0.035, BELL, attack=0.004, release=0.15,
                         decay=9, wrap=True)
        # melody: bell-like lead, notes ring a little past their length
        t = bar_t
        for n, beats in MELODY[bar]:
            if n is not None:
                add_tone(buf, t, beats * BEAT + 0.25, note_freq(n), 0.26, BELL, attack=0.006,
                         release=0.25, decay=2.2 if beats > 1 else 3.2, wrap=True)
            t += beats * BEAT
    return buf


SOUNDS = [
    ("correct.wav", make_correct),
    ("wrong.wav", make_wrong),
    ("time_up.wav", make_time_up),
    ("level_up.wav", make_level_up),
    ("game_over.wav", make_game_over),
    ("victory.wav", make_victory),
    ("click.wav", make_click),
    ("select.wav", make_select),
    ("load.wav", make_load),
]


def main():
    for name, make in SOUNDS:
        buf = make()
        fade_edges(buf)
        write_wav(name, normalise(buf))
    # The tune loops: notes that ring past the end were wrapped to the start,
    # so the last sample leads straight into the first; no edge fade here.
    write_wav("music.wav", normalise(make_music()))


if __name__ == "__main__":
    main()
