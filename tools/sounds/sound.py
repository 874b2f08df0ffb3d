"""A piece of sound and the ways to shape it. Times are in seconds, pitches in hertz."""

from dataclasses import dataclass, replace

import numpy as np
from scipy import ndimage, signal

RATE = 44100
HIGHEST_PEAK = 0.7


def frames(seconds):
    return round(seconds * RATE)


def curve(points, count):
    """A number, or a list of numbers to glide through evenly, as `count` values."""
    points = np.atleast_1d(points)
    return np.interp(np.linspace(0, len(points) - 1, count), np.arange(len(points)), points)


@dataclass(frozen=True)
class Sound:
    """`a + b` mixes two sounds and `a * 0.5` weighs one within a mix."""

    samples: np.ndarray  # a row for each frame, a column for each channel
    is_loop: bool = False
    level_offset: float = 0

    @staticmethod
    def of(values):
        """A mono sound with its peak at 1."""
        return Sound((values / np.abs(values).max()).reshape(-1, 1))

    @property
    def seconds(self):
        return len(self.samples) / RATE

    def __add__(self, other):
        longer, shorter = sorted((self.samples, other.samples), key=len, reverse=True)
        mix = longer.copy()
        mix[: len(shorter)] += shorter
        return Sound(mix)

    def __mul__(self, weight):
        return self._with(self.samples * weight)

    def at(self, seconds):
        """Starts later."""
        return self._with(np.pad(self.samples, ((frames(seconds), 0), (0, 0))))

    def cut(self, seconds):
        """Plays once and dies away by then."""
        return Sound(self.samples[: frames(seconds)]).fade(0, seconds / 3)

    def fade(self, rise, fall):
        times = self._times()
        ramp = np.clip(times / max(rise, 1e-9), 0, 1) * np.clip(times[::-1] / max(fall, 1e-9), 0, 1)
        return self._shaped(np.sin(ramp * np.pi / 2) ** 2)

    def shape(self, *levels):
        """Glides the volume through the levels, evenly spaced over the sound."""
        return self._shaped(curve(levels, len(self.samples)))

    def ring(self):
        """Dies away over its length like something struck."""
        return self._shaped(np.exp(-6 * self._times() / self.seconds)).fade(0.002, self.seconds / 5)

    def pulse(self, hertz, depth=1):
        """Swells and sinks that many times a second."""
        return self._shaped(1 - depth * (0.5 + 0.5 * np.cos(2 * np.pi * hertz * self._times())))

    def low(self, hertz):
        """Keeps what lies below."""
        return self._filtered(hertz, "lowpass")

    def high(self, hertz):
        """Keeps what lies above."""
        return self._filtered(hertz, "highpass")

    def speed(self, ratio):
        """Faster and higher, or slower and deeper."""
        return self._with(signal.resample(self.samples, round(len(self.samples) / ratio)))

    def reverse(self):
        return self._with(self.samples[::-1])

    def room(self, amount=0.2):
        """Adds the short echo of a kitchen."""
        echo = Sound.of(np.random.default_rng(0).normal(size=frames(0.45))).low(3500).ring().at(0.012).samples
        return self + Sound(signal.fftconvolve(self.samples, echo / np.linalg.norm(echo), axes=0)) * amount

    def loop(self, seconds):
        """Repeats without a seam: whatever sounds past the end is heard over the start."""
        count = frames(seconds)
        padded = np.pad(self.samples, ((0, -len(self.samples) % count), (0, 0)))
        return Sound(padded.reshape(-1, count, padded.shape[1]).sum(axis=0), is_loop=True)

    def steady(self, seconds):
        """Loops an even sound, such as a hum or a hiss, by blending all that runs past the end into the start."""
        count = frames(seconds)
        overlap = len(self.samples) - count
        blend = np.linspace(0, np.pi / 2, overlap)
        return self._shaped(np.concatenate([np.sin(blend), np.ones(count - overlap), np.cos(blend)])).loop(seconds)

    def softer(self, decibels):
        """Comes last: ends up this much below the other effects."""
        return replace(self, level_offset=-abs(decibels))

    def trimmed(self):
        """Without the silence at either end."""
        audible = self._frames_above(1 / 400)
        return self._with(self.samples[audible[0] : audible[-1] + frames(0.02)]).fade(0.001, 0.015)

    def damped(self):
        """With its last notes stopped once they have grown faint, as a player's hand would."""
        return self._with(self.samples[: self._frames_above(1 / 8)[-1] + frames(0.6)]).fade(0, 0.6).trimmed()

    def matched(self, decibels):
        """Scaled so that its loudest quarter of a second has that level, as far as its peaks allow."""
        power = np.pad((self.high(150).samples ** 2).mean(axis=1), frames(0.25))
        loudness = np.sqrt(ndimage.uniform_filter1d(power, frames(0.25)).max())
        if not loudness > 0:
            raise ValueError("the sound is silent")
        gain = min(10 ** (decibels / 20) / loudness, HIGHEST_PEAK / np.abs(self.samples).max())
        return self * (gain * 10 ** (self.level_offset / 20))

    def _frames_above(self, share_of_peak):
        heights = np.abs(self.samples).max(axis=1)
        return np.flatnonzero(heights > heights.max() * share_of_peak)

    def _times(self):
        return np.arange(len(self.samples)) / RATE

    def _with(self, samples):
        return replace(self, samples=samples)

    def _shaped(self, gains):
        return self._with(self.samples * gains[:, None])

    def _filtered(self, hertz, kind):
        # A loop runs through twice, so that the filter enters it in the state in which it leaves.
        passes = np.tile(self.samples, (2 if self.is_loop else 1, 1))
        filtered = signal.sosfilt(signal.butter(2, hertz, kind, fs=RATE, output="sos"), passes, axis=0)
        return self._with(filtered[-len(self.samples) :])
