#!/usr/bin/python3
"""make-chinese-tables, as the build runs it: it refuses a synonym file with a group the list does not
use, a word in two groups or a group of one word, naming the line; and it writes the traditional forms
of the characters the list and the synonyms use.

    test_chinese_tables.py PATH-TO-make-chinese-tables PATH-TO-opencc_dict PATH-TO-TSCharacters.ocd2
"""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = OPENCC_DICT = CHARACTERS = None
PHRASES = "洗手间在哪里？-화장실이 어디예요?\n出租车-택시\n"


def run(synonyms):
    """The tool's exit code, its messages and the source it wrote (None when it wrote none)."""
    with tempfile.TemporaryDirectory() as folder:
        paths = {name: os.path.join(folder, name) for name in ("phrases.txt", "synonyms.txt", "out.cpp")}
        for name, text in (("phrases.txt", PHRASES), ("synonyms.txt", synonyms)):
            with open(paths[name], "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, TOOL, "--opencc-dict", OPENCC_DICT, "--characters", CHARACTERS,
                               "--phrases", paths["phrases.txt"], "--synonyms", paths["synonyms.txt"],
                               "--output", paths["out.cpp"]], capture_output=True, text=True, timeout=60)
        written = None
        if os.path.exists(paths["out.cpp"]):
            with open(paths["out.cpp"], encoding="utf-8") as f:
                written = f.read()
        return done.returncode, done.stderr, written


class Tables(unittest.TestCase):
    def test_a_good_file_is_compiled_in_with_the_traditional_forms(self):
        code, errors, written = run("# a comment\n洗手间 厕所 卫生间  # why\n出租车 计程车\n")
        self.assertEqual((code, errors), (0, ""))
        self.assertIn("{0x9593, 0x95F4},", written)  # 間 -> 间
        self.assertIn("{0x8A08, 0x8BA1},", written)  # 計 -> 计, from the synonyms' 计程车
        self.assertNotIn("why", written.encode("unicode_escape").decode())

    def test_bad_groups_are_refused_with_their_line(self):
        for synonyms, message in (
            ("洗手间 厕所\n打车 的士\n", "synonyms.txt:2: no word of the group is one the phrase list uses"),
            ("洗手间 厕所\n出租车 厕所\n", "synonyms.txt:2: 厕所 is already in the group of line 1"),
            ("洗手间 厕所 洗手间\n", "synonyms.txt:1: 洗手间 is already in the group of line 1"),
            ("\n出租车\n", "synonyms.txt:2: a group needs two words or more"),
        ):
            code, errors, written = run(synonyms)
            self.assertNotEqual(code, 0, synonyms)
            self.assertIn(message, errors)
            self.assertIsNone(written, "nothing is written")


if __name__ == "__main__":
    TOOL, OPENCC_DICT, CHARACTERS = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
