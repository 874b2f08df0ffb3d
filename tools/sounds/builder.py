"""Builds the sounds whose source has changed, and removes those whose source is gone.

Each Ogg file carries the fingerprint of its source in a comment, so there is no shared record to keep in step.
"""

import argparse
import hashlib
import re
import sys
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
from pathlib import Path

import programs
import recipes
from sound import RATE

CONTENT = Path(__file__).resolve().parents[2] / "content"
SOURCES = CONTENT / "sound"
BUILT = CONTENT / "resources" / "Audio"

# Loudness of each kind in dB below full scale. The voice sits above everything, and the music lies lowest, under
# every effect that answers a touch, so that a child hears each touch over it.
VOICE_LEVEL, JINGLE_LEVEL, EFFECT_LEVEL, EFFECT_LOOP_LEVEL, MUSIC_LEVEL = -16, -20, -22, -27, -33


class SourceError(Exception):
    pass


@dataclass(frozen=True)
class Source:
    folder: str
    key: str
    text: str
    place: str

    @property
    def target(self):
        return BUILT / self.folder / f"{self.key}.ogg"

    @property
    def stamp(self):
        return "SOURCE=" + hashlib.sha256(self.text.encode()).hexdigest()[:16]

    def is_built(self):
        return self.target.exists() and self.stamp.encode() in self.target.read_bytes()


def read_tables(name):
    """Reads the `key | text` lines of every table in a folder, as {key: (text, place)}."""
    rows = {}
    for table in sorted((SOURCES / name).glob("*.txt")):
        for number, line in enumerate(table.read_text().splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            place = f"{table.relative_to(CONTENT.parent)}:{number}"
            key, _, text = (part.strip() for part in line.partition("|"))
            if not text or not re.fullmatch(r"\w[\w -]*(/\w[\w -]*)*", key):
                raise SourceError(f"{place}: expected `key | text`")
            if key in rows:
                raise SourceError(f"{place}: {key} is already at {rows[key][1]}")
            rows[key] = text, place
    return rows


def expand(recipe, place, effects, within=()):
    """Writes out each `@Key`, so that an effect is rebuilt when one that it borrows from changes."""

    def borrow(match):
        key = match[1]
        if key not in effects or key in within:
            raise SourceError(f"{place}: @{key} is unknown or refers to itself")
        return f"({expand(effects[key][0], place, effects, (*within, key))})"

    return re.sub(r"@(\w+)", borrow, recipe)


def read_sources():
    for score in sorted((SOURCES / "music").glob("*.abc")):
        yield Source("Music", score.stem, score.read_text(), str(score.relative_to(CONTENT.parent)))
    effects = read_tables("effects")
    for key, (recipe, place) in effects.items():
        yield Source("SFX", key, expand(recipe, place, effects), place)
    for key, (words, place) in read_tables("voice").items():
        yield Source("VO", key, words, place)


def make_music(score):
    sound = programs.perform(score)
    loop = re.search(r"^% loop: (\d+) beats", score, re.M)
    if not loop:
        return sound.damped().matched(JINGLE_LEVEL)
    beats_a_minute = int(re.search(r"^Q:.*=(\d+)", score, re.M)[1])
    return sound.loop(int(loop[1]) * 60 / beats_a_minute).matched(MUSIC_LEVEL)


def make_effect(recipe):
    sound = recipes.evaluate(recipe)
    return sound.matched(EFFECT_LOOP_LEVEL) if sound.is_loop else sound.trimmed().matched(EFFECT_LEVEL)


def make_line(words):
    return programs.speak(words).high(90).trimmed().matched(VOICE_LEVEL)


# How each folder's sounds are made, their sample rate, their codec and its quality or bitrate in kbit/s. Music
# stays Vorbis, at quality 2.8: it lies quietly under the rest, where more is not heard. The voice is speech alone:
# 24 kHz keeps all that makes its words clear, up to the hiss of its s and f sounds, and Opus carries speech at 20
# kbit/s with no table of codebooks in each file, at three fifths of the size of Vorbis at quality 0. The effects
# are synthesised noises and tones, for which Opus at 48 kbit/s is plenty.
KINDS = {
    "Music": (make_music, RATE, "vorbis", 2.8),
    "SFX": (make_effect, RATE, "opus", 48),
    "VO": (make_line, 24000, "opus", 20),
}
# An effect that loops is Vorbis: Opus only settles a few milliseconds into a stream, which would be heard at every
# seam. The music is Vorbis already and keeps its own quality.
LOOP_CODEC = ("vorbis", 4)


def build(source):
    """Returns what went wrong, if anything."""
    make, rate, codec, quality = KINDS[source.folder]
    try:
        sound = make(source.text)
        if sound.is_loop and codec != "vorbis":
            codec, quality = LOOP_CODEC
        programs.encode(sound, source.target, rate, codec, quality, source.stamp)
    except Exception as error:
        return f"{source.place}: {error}"
    print(f"built {source.folder}/{source.key} ({sound.seconds:.2f} s)\n", end="", flush=True)
    return None


def main():
    parser = argparse.ArgumentParser(prog="./run sounds", description=__doc__)
    parser.add_argument("--all", action="store_true", help="rebuild everything, as after a change to these tools")
    rebuild_all = parser.parse_args().all
    try:
        sources = list(read_sources())
    except SourceError as error:
        return str(error)

    for orphan in set(BUILT.rglob("*.ogg")) - {source.target for source in sources}:
        orphan.unlink()
        print(f"removed {orphan.relative_to(BUILT)}")
    with ProcessPoolExecutor() as pool:
        errors = pool.map(build, [source for source in sources if rebuild_all or not source.is_built()])
        return "\n".join(filter(None, errors)) or None


if __name__ == "__main__":
    sys.exit(main())
