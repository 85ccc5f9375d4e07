#!/usr/bin/env python3
"""Checks the browser's music: the OGG rendered from the MIDI tune is the whole tune, sounds, and
does not clip.

  check_music.py TUNE.ogg
"""
import array
import subprocess
import sys
import wave
import io


def main(path):
    decoded = subprocess.run(["oggdec", "-Q", "-o", "-", path], check=True, capture_output=True).stdout
    with wave.open(io.BytesIO(decoded)) as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        frames = w.readframes(w.getnframes())
    if width != 2:
        sys.exit(f"{path}: {8 * width}-bit samples, 16 expected")
    samples = array.array("h", frames)
    seconds = len(samples) / channels / rate
    peak = max(abs(s) for s in samples) / 32768
    clipped = sum(1 for s in samples if s in (32767, -32768))
    print(f"{path}: {seconds:.1f} s at {rate} Hz, {channels} channels, peak {100 * peak:.0f} % of full scale, {clipped} samples at full scale")
    problems = []
    # The tune lasts 69.6 s; a render cut short or padded shows here.
    if not 68 <= seconds <= 72:
        problems.append("not the whole tune")
    if peak < 0.2:
        problems.append("too quiet (no SoundFont, or the gain lost)")
    if clipped:
        problems.append("clipped")
    for problem in problems:
        print(f"{path}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
