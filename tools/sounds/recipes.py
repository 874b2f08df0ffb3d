"""The raw sounds that an effect's recipe starts from. A pitch may be a list, which is glided through."""

import zlib

import numpy as np
from scipy import signal

import programs
from sound import RATE, Sound, curve, frames

# The overtones of struck things: (multiple of the pitch, strength, seconds of ringing).
MATERIALS = {
    "wood": [(1, 1, 0.11), (2.4, 0.45, 0.06), (4.1, 0.2, 0.035)],
    "plastic": [(1, 1, 0.05), (1.7, 0.6, 0.04), (3.2, 0.3, 0.025)],
    "china": [(1, 1, 0.3), (2.3, 0.45, 0.18), (3.9, 0.2, 0.1)],
    "glass": [(1, 1, 0.7), (2.7, 0.25, 0.35), (5.1, 0.08, 0.15)],
    "metal": [(1, 1, 0.6), (1.52, 0.6, 0.45), (2.33, 0.4, 0.3), (3.6, 0.2, 0.2)],
    "bell": [(1, 1, 1.8), (1.004, 0.4, 1.6), (2, 0.25, 0.9), (2.76, 0.2, 0.5), (5.4, 0.05, 0.2)],
}

# General MIDI programs.
INSTRUMENTS = {"celesta": 8, "glockenspiel": 9, "musicbox": 10, "vibraphone": 11, "marimba": 12, "xylophone": 13,
               "pizzicato": 45, "harp": 46, "bassoon": 70, "clarinet": 71, "flute": 73, "kalimba": 108}

_random = np.random.default_rng()


def rand(lowest, highest):
    return _random.uniform(lowest, highest)


def pick(*choices):
    return choices[_random.integers(len(choices))]


def tone(hertz, seconds, buzz=0):
    """A pure note, or with `buzz` (up to 1) a reedy one, as of a motor."""
    phase = 2 * np.pi * np.cumsum(curve(hertz, frames(seconds))) / RATE
    return Sound.of(sum(buzz**n * np.sin((n + 1) * phase) for n in range(12 if buzz else 1))).fade(0.004, 0.01)


def hiss(hertz, seconds, width=0.7):
    """Noise around a pitch, `width` octaves to either side: air, water, powder, scraping."""
    count = frames(seconds)
    pitches, times, spectrum = signal.stft(_random.normal(size=count + 512), RATE, nperseg=512)
    octaves = np.log2((pitches[:, None] + 1) / curve(hertz, len(times)))
    noise = signal.istft(spectrum * np.exp(-((octaves / width) ** 2)), RATE, nperseg=512)[1]
    return Sound.of(noise[:count]).fade(0.002, 0.004)


def swish(hertz, seconds, width=0.7):
    """A hiss that swells and sinks."""
    return hiss(hertz, seconds, width).fade(seconds * 0.4, seconds * 0.6)


def bubble(hertz, seconds=0.08):
    """One drop or bubble, whose pitch rises as it closes."""
    return tone([hertz, hertz * 1.25, hertz * 1.9], seconds).ring()


def thud(hertz, seconds=0.16):
    """Something soft landing."""
    return tone([hertz * 1.6, hertz, hertz * 0.8, hertz * 0.7], seconds, 0.2).ring() + tick(hertz * 4, 0.05) * 0.3


def tick(hertz, seconds=0.015):
    """A grain, a crumb, a tiny click."""
    return hiss(hertz, seconds).ring()


def knock(material, hertz):
    overtones = (tone(hertz * n, seconds).ring() * weight for n, weight, seconds in MATERIALS[material])
    return sum(overtones, tick(hertz * 2) * 0.4) * 0.6


def notes(instrument, tune, beats_a_minute=160):
    """A few notes in ABC, in C major; a plain note is a quarter of a beat."""
    score = f"X:1\nM:none\nL:1/16\nQ:1/4={beats_a_minute}\nK:C\n%%MIDI program {INSTRUMENTS[instrument]}\n{tune} z8\n"
    return Sound.of(programs.perform(score, channels=1).damped().samples)


def series(make, count, gap):
    """`make(0)`, `make(1)` and so on, `gap` seconds apart."""
    return _spread([(index * gap, make(index)) for index in range(count)])


def scatter(make, count, seconds):
    """Many of `make()`, at random strengths and moments: bubbling, crumbling, sprinkling."""
    return _spread([((index + rand(0, 1)) * seconds / count, make() * rand(0.5, 1) ** 2) for index in range(count)])


def _spread(starts_and_sounds):
    return sum((sound.at(start) for start, sound in starts_and_sounds), Sound(np.zeros((0, 1))))


def evaluate(recipe):
    """Makes the sound of a recipe, the same one every time."""
    global _random
    _random = np.random.default_rng(zlib.crc32(recipe.encode()))
    words = (rand, pick, tone, hiss, swish, bubble, thud, tick, knock, notes, series, scatter)
    return eval(recipe, {"__builtins__": {}} | {word.__name__: word for word in words}).low(9000).high(50)
