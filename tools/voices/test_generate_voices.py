#!/usr/bin/python3
"""Tests of generate-voices: how it gets the text espeak-ng speaks from the pronouncing program, the
silence it trims, which files a run makes, keeps or removes, and how soon its voices speak.

Runs the real espeak-ng and lame on a few short phrases, and mpg123 to listen to them. The pronouncing
program is a stand-in that gives each half back as it is: what the real one prints is tested with it.
"""

import array
import contextlib
import io
import os
import re
import shutil
import subprocess
import tempfile
import types
import unittest


def load_script(name):
    """A script of this folder (no .py name) as a module."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    module = types.ModuleType(name.replace("-", "_"))
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


gv = load_script("generate-voices")
cv = load_script("check-voices")


def write_program(path, body):
    """A stand-in for sorvanto-pronounce: a Python script reading the Korean halves on stdin."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("#!/usr/bin/python3\nimport sys\n" + body)
    os.chmod(path, 0o755)
    return path


# Prints each line back as its own pronunciation and romanization, and as the text for espeak-ng with
# the spaces around it dropped and a tab made a space, as sorvanto-pronounce's last column has none;
# counts its runs in a file beside itself.
ECHO = """
import os
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "runs"), "a") as runs:
    runs.write("run\\n")
for line in sys.stdin.buffer.read().decode("utf-8").split("\\n")[:-1]:
    print(line + "\\t" + line.upper() + "\\t" + line.strip().replace("\\t", " "))
"""


class SpokenTexts(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="pronounce-test-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def program(self, body):
        return write_program(os.path.join(self.dir, "pronounce"), body)

    def test_gives_espeak_the_third_column_for_every_half_from_one_run(self):
        program = self.program(ECHO)
        halves = ["여기 ", "", "a\tb", "감사합니다！"]
        self.assertEqual(gv.spoken_texts(program, halves), ["여기", "", "a b", "감사합니다！"])
        with open(os.path.join(self.dir, "runs")) as runs:
            self.assertEqual(runs.read(), "run\n")

    def test_refuses_output_that_does_not_answer_every_half(self):
        cases = [
            ("exit status", "sys.exit(3)\n"),
            ("bad input", "sys.stderr.write('bad input')\nsys.exit(1)\n"),
            ("printed 1 lines for 2", "print('a\\tb\\tc')\n"),
            ("line 2 has no three", "print('a\\tb\\tc')\nprint('a b c')\n"),
            ("not UTF-8", "sys.stdout.buffer.write(b'a\\tb\\t\\xff\\na\\tb\\tc\\n')\n"),
        ]
        for message, body in cases:
            with self.subTest(message):
                with self.assertRaisesRegex(gv.PronounceError, message):
                    gv.spoken_texts(self.program(body), ["가", "나"])
        with self.assertRaisesRegex(gv.PronounceError, "cannot run"):
            gv.spoken_texts(os.path.join(self.dir, "missing"), ["가"])

    def test_korean_half_is_after_the_first_hyphen(self):
        self.assertEqual(gv.korean_half("先生-미스터"), "미스터")
        self.assertEqual(gv.korean_half("电子邮件-e-메일"), "e-메일")
        self.assertIsNone(gv.korean_half("先生 미스터"))


class TrimSilence(unittest.TestCase):
    RATE = 1000  # one sample a millisecond keeps the arithmetic visible

    def test_keeps_5_ms_before_the_speech_and_at_most_50_ms_after_it(self):
        quiet, loud = 0, 2 * gv.SPEECH_THRESHOLD
        under = gv.SPEECH_THRESHOLD - 1  # room noise just under -50 dBFS is silence
        cases = [
            # (what, samples, expected)
            ("padded on both sides", [quiet] * 300 + [loud] * 10 + [under] * 400,
             [0] * 5 + [loud] * 10 + [under] * 50),
            ("speech from the first sample", [loud] * 10 + [quiet] * 20, [0] * 5 + [loud] * 10 + [quiet] * 20),
            ("quiet inside the speech stays", [quiet] * 9 + [loud, quiet, quiet, -loud] + [quiet] * 80,
             [0] * 5 + [loud, quiet, quiet, -loud] + [quiet] * 50),
            ("no speech at all is left alone", [under] * 40, [under] * 40),
            ("nothing", [], []),
        ]
        for what, samples, expected in cases:
            with self.subTest(what):
                self.assertEqual(list(gv.trim_silence(array.array("h", samples), self.RATE)), expected)


class ReadItems(unittest.TestCase):
    def read(self, data):
        with tempfile.NamedTemporaryFile(delete=False) as f:
            f.write(data)
        try:
            return gv.read_items(f.name)
        finally:
            os.remove(f.name)

    def test_items_are_lines_without_their_ending(self):
        self.assertEqual(self.read("a-가\r\nb-나 \u00a0\nc-다".encode()),
                         ["a-가", "b-나 \u00a0", "c-다"])
        self.assertEqual(self.read("a-가\n\nb-나\n".encode()), ["a-가", "", "b-나"])
        self.assertEqual(self.read("\ufeffa-가\n".encode()), ["a-가"])

    def test_refuses_text_that_is_not_utf8(self):
        with self.assertRaisesRegex(gv.PhraseFileError, r":2: not UTF-8"):
            self.read(b"a-\xea\xb0\x80\nb-\xff\n")


def file_state(path):
    with open(path, "rb") as f:
        return f.read(), os.stat(path).st_mtime_ns


class Runs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="voices-test-")
        self.phrases = os.path.join(self.dir, "phrases.txt")
        self.sound = os.path.join(self.dir, "Sound")
        self.pronounce = write_program(os.path.join(self.dir, "pronounce"), ECHO)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write_phrases(self, *items):
        with open(self.phrases, "w", encoding="utf-8") as f:
            f.write("".join(item + "\n" for item in items))

    def generate(self, *options):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            status = gv.main([*options, "-j", "2", "--pronounce", self.pronounce, self.phrases, self.sound])
        text = out.getvalue() + err.getvalue()
        counts = re.search(r"(\d+) to make .*, (\d+) up to date, (\d+) recorded by hand", text)
        return status, text, counts and tuple(int(c) for c in counts.groups())

    def mp3(self, n):
        return os.path.join(self.sound, f"{n}.mp3")

    def decoded_seconds(self, path):
        rate, channels, samples = cv.decode(path)
        self.assertEqual((rate, channels), (22050, 1))
        return len(samples) / rate

    def test_makes_only_what_changed_and_keeps_recordings_put_in_by_hand(self):
        self.write_phrases("谢谢！-감사합니다！", "夫人、女士-사모님,", "先生-미스터",
                           "再见！-안녕히 계세요!\\안녕히 가세요!")
        status, text, counts = self.generate()
        self.assertEqual(status, 0, text)
        self.assertEqual(counts, (4, 0, 0))
        self.assertTrue(os.path.exists(os.path.join(self.sound, ".stamps", "all")))
        # Speech and little else; the two-sentence item is clearly the longest.
        lengths = [self.decoded_seconds(self.mp3(n)) for n in range(1, 5)]
        self.assertTrue(all(0.4 < s < 6 for s in lengths), lengths)
        self.assertGreater(lengths[3], 1.5 * max(lengths[:3]))
        # Heard through another decoder, each speaks at once (lame's own padding is gone too) and ends
        # soon after its last word.
        for n in range(1, 5):
            lead, tail = cv.silences_ms(self.mp3(n))
            with self.subTest(voice=n):
                self.assertLessEqual(lead, 20)
                self.assertLessEqual(tail, 100)

        before = {n: file_state(self.mp3(n)) for n in range(1, 5)}
        self.assertEqual(self.generate()[2], (0, 4, 0))
        self.assertEqual({n: file_state(self.mp3(n)) for n in range(1, 5)}, before)

        # Item 2's text changes, item 3 gets a real recording (any MP3 will do) and then new text too.
        shutil.copyfile(self.mp3(1), self.mp3(3))
        recording = file_state(self.mp3(3))
        self.write_phrases("谢谢！-감사합니다！", "夫人-부인", "先生-선생님",
                           "再见！-안녕히 계세요!\\안녕히 가세요!")
        status, text, counts = self.generate()
        self.assertEqual((status, counts), (0, (1, 2, 1)), text)
        self.assertNotEqual(file_state(self.mp3(2))[0], before[2][0])
        self.assertEqual(file_state(self.mp3(3)), recording)
        self.assertEqual(file_state(self.mp3(1)), before[1])

        # --force remakes every generated voice, still not the recording; a deleted voice comes back.
        os.remove(self.mp3(4))
        status, text, counts = self.generate("--force")
        self.assertEqual((status, counts), (0, (3, 0, 1)), text)
        self.assertNotEqual(file_state(self.mp3(1))[1], before[1][1])
        self.assertEqual(file_state(self.mp3(3)), recording)
        self.assertEqual(file_state(self.mp3(4))[0], before[4][0])  # same text, same voice

        # Items leave the list: generated voices go, the recording stays.
        self.write_phrases("谢谢！-감사합니다！", "夫人-부인")
        status, text, counts = self.generate()
        self.assertEqual((status, counts), (0, (0, 2, 0)), text)
        self.assertFalse(os.path.exists(self.mp3(4)))
        self.assertEqual(file_state(self.mp3(3)), recording)

    def test_a_run_cut_off_between_file_and_stamp_still_knows_the_file_is_its_own(self):
        self.write_phrases("谢谢！-감사합니다！", "先生-미스터")
        self.assertEqual(self.generate()[0], 0)
        # The state make_voice() passes through: the new stamp still pending, the old one stale.
        stamp = os.path.join(self.sound, ".stamps", "2")
        os.replace(stamp, stamp + ".new")
        gv.write_json(stamp, {"key": "older text", "mp3": "older file"})
        status, text, counts = self.generate()
        self.assertEqual((status, counts), (0, (0, 2, 0)), text)
        self.assertFalse(os.path.exists(stamp + ".new"))

        # And it is still treated as generated: new text remakes it.
        voice = file_state(self.mp3(2))
        self.write_phrases("谢谢！-감사합니다！", "先生-선생님")
        self.assertEqual(self.generate()[2], (1, 1, 0))
        self.assertNotEqual(file_state(self.mp3(2))[0], voice[0])

    def test_refuses_a_phrase_file_with_an_item_it_cannot_split(self):
        self.write_phrases("谢谢！-감사합니다！", "no hyphen here", "先生-미스터")
        status, text, _ = self.generate()
        self.assertEqual(status, 2)
        self.assertIn("line 2", text)
        self.assertFalse(os.path.exists(self.mp3(1)))


if __name__ == "__main__":
    unittest.main()
