"""The outside programs that play scores, speak lines and write Ogg files."""

import subprocess
import tempfile
from pathlib import Path

import numpy as np

from sound import RATE, Sound

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
VOICE = "cmu_us_slt_arctic_hts"


def run(*command, data=b""):
    result = subprocess.run([str(word) for word in command], input=data, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]} failed: {(result.stderr or result.stdout).decode().strip()}")
    return result.stdout


def decode(path, channels, *sox_effects):
    raw = run("sox", "-R", path, "-t", "f32", "-r", RATE, "-c", channels, "-", *sox_effects)
    return Sound(np.frombuffer(raw, np.float32).reshape(-1, channels).astype(float))


def perform(score, channels=2):
    """Plays an ABC score. A bar that does not add up is an error, since it would put the voices out of step."""
    with tempfile.TemporaryDirectory() as folder:
        abc, midi, wave = (Path(folder) / name for name in ("score.abc", "score.mid", "score.wav"))
        abc.write_text(score)
        report = run("abc2midi", abc, "-o", midi).decode()
        if complaints := [line for line in report.splitlines() if line.startswith(("Error", "Warning"))]:
            raise RuntimeError("; ".join(complaints))
        run("fluidsynth", "-niq", "-g", 0.4, "-C", 0, "-r", RATE, "-O", "float", "-F", wave,
            "-o", "synth.dynamic-sample-loading=1", SOUND_FONT, midi)
        return decode(wave, channels)


def speak(words):
    """Says a line a little slower and brighter than the voice's own manner, for small listeners."""
    with tempfile.TemporaryDirectory() as folder:
        wave = Path(folder) / "line.wav"
        run("text2wave", "-eval", f"(voice_{VOICE})", "-o", wave, data=words.encode())
        return decode(wave, 1, "gain", -6, "speed", 1.06, "tempo", "-s", 0.88, "treble", 3)


def encode(sound, path, rate, codec, quality, comment):
    """Writes an Ogg file: Vorbis at a quality, or Opus at a bitrate in kbit/s, made from the sound at `rate`."""
    samples = sound.samples.astype(np.float32).tobytes()
    channels = sound.samples.shape[1]
    if codec == "vorbis":
        # -R fixes the stream's serial number, so the same source gives the same bytes.
        ogg = run("sox", "-R", "-t", "f32", "-r", RATE, "-c", channels, "-", "-t", "ogg", "-r", rate,
                  "-C", quality, "--comment", comment, "-", data=samples)
    else:
        wave = run("sox", "-R", "-t", "f32", "-r", RATE, "-c", channels, "-", "-t", "wav", "-e", "floating-point",
                   "-r", rate, "-", data=samples)
        ogg = run("opusenc", "--quiet", "--serial", 1, "--bitrate", quality, "--comment", comment, "-", "-",
                  data=wave)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(ogg)
