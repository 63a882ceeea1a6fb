"""Synthesised sounds: lists of samples from -1 to 1."""

import io
import math
import random
import struct
import wave

RATE = 22050
ATTACK_SECONDS = 0.002
BELL = ((1, 1), (2, 0.35), (3, 0.12), (4.2, 0.05))


def _struck(seconds, level, sample_at):
    count = round(seconds * RATE)
    return [level * min(1, i / RATE / ATTACK_SECONDS) * (1 - i / count) ** 3 * sample_at(i / RATE) for i in range(count)]


def note(hertz, seconds, level=0.5, partials=((1, 1),)):
    """A struck note that dies away; partials are (multiple of the pitch, weight)."""
    total = sum(weight for _, weight in partials)
    return _struck(seconds, level / total, lambda t: sum(w * math.sin(math.tau * hertz * n * t) for n, w in partials))


def click(seconds, level=0.5):
    noise = random.Random(0)
    return _struck(seconds, level, lambda _: noise.uniform(-1, 1))


def arrange(seconds, sounds):
    """Mixes (start in seconds, samples) into a sound of that length."""
    mixed = [0.0] * round(seconds * RATE)
    for start, samples in sounds:
        for position, sample in zip(range(round(start * RATE), len(mixed)), samples):
            mixed[position] += sample
    return mixed


def wav(samples):
    """16-bit mono."""
    out = io.BytesIO()
    with wave.open(out, "wb") as file:
        file.setparams((1, 2, RATE, len(samples), "NONE", ""))
        file.writeframes(b"".join(struct.pack("<h", round(max(-1, min(1, s)) * 32767)) for s in samples))
    return out.getvalue()
