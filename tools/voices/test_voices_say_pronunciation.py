#!/usr/bin/python3
"""End to end: the text the voice generator hands espeak-ng, from the built sorvanto-pronounce, makes
espeak-ng's Korean voice say the standard pronunciation, as `espeak-ng -x` shows its phonemes.

    test_voices_say_pronunciation.py SORVANTO-PRONOUNCE
"""

import os
import re
import subprocess
import sys
import types
import unittest

PRONOUNCE = None


def load_generator():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generate-voices")
    module = types.ModuleType("generate_voices")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


def espeak_phonemes(text):
    """The phonemes espeak-ng's Korean voice says for `text`, without its stress marks."""
    result = subprocess.run(["espeak-ng", "-v", "ko", "-q", "-x", text], capture_output=True, check=True)
    return re.sub(r"[',%=]", "", result.stdout.decode("utf-8")).strip()


class VoicesSayPronunciation(unittest.TestCase):
    def test_nasalisation_a_voiced_plain_g_and_lateralisation(self):
        words = ["감사합니다", "여기", "신라"]
        texts = load_generator().spoken_texts(PRONOUNCE, words)
        said = dict(zip(words, map(espeak_phonemes, texts)))
        # 감사함니다: the ㅂ before ㄴ is said [m].
        self.assertIn("mn", said["감사합니다"], texts[0])
        self.assertNotIn("p", said["감사합니다"], texts[0])
        # 여기: a plain ㄱ between vowels is [g], not the uvular [q] of ㄲ.
        self.assertIn("g", said["여기"], texts[1])
        self.assertNotIn("q", said["여기"], texts[1])
        # 실라: ㄹ, with no [n] left.
        self.assertIn("l", said["신라"], texts[2])
        self.assertNotIn("n", said["신라"], texts[2])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: test_voices_say_pronunciation.py SORVANTO-PRONOUNCE")
    PRONOUNCE = sys.argv.pop(1)
    unittest.main()
