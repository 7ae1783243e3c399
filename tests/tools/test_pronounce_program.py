#!/usr/bin/python3
"""sorvanto-pronounce as a program: three TAB-separated columns for each line it reads; for a line it
refuses, a message naming it and three empty columns, then on to the next, and a failing exit status.

    test_pronounce_program.py PATH-TO-sorvanto-pronounce
"""

import os
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None


def run(data, *options):
    """The program's exit code, output lines and standard error for the bytes given."""
    done = subprocess.run([PROGRAM, *options], input=data, capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("utf-8").split("\n"), done.stderr.decode("utf-8")


class Program(unittest.TestCase):
    def test_one_line_of_three_columns_for_each_line(self):
        code, lines, errors = run("감사합니다\n신라 국물\r\n안녕하세요!\n같이\t좋고".encode("utf-8"))
        self.assertEqual(code, 0)
        self.assertEqual(errors, "")
        self.assertEqual(lines[-1], "", "every line ends with a newline")
        rows = [line.split("\t") for line in lines[:-1]]
        self.assertEqual(len(rows), 4)
        for row in rows:
            self.assertEqual(len(row), 3, row)
            self.assertTrue(row[2], row)  # what espeak-ng is given is its own helper's business
        self.assertEqual(rows[0][:2], ["감사함니다", "gamsahamnida"])
        self.assertEqual(rows[1][:2], ["실라 궁물", "silla gungmul"])  # a CR before the LF is not text
        self.assertEqual(rows[2][:2], ["안녕하세요!", "annyeonghaseyo!"])
        self.assertEqual(rows[3][:2], ["가치 조코", "gachi joko"])  # a TAB read as a space

    def test_a_line_it_cannot_read_is_named_keeps_its_place_and_fails_the_run(self):
        refused = [
            (b"\xff", "is not valid UTF-8"),
            (b"\xc0\x80", "is not valid UTF-8"),  # an overlong NUL
            (b"\xed\xa0\x80", "is not valid UTF-8"),  # a surrogate
            (b"\xf4\x90\x80\x80", "is not valid UTF-8"),  # above U+10FFFF
            ("국".encode("utf-8")[:2], "is not valid UTF-8"),
            ("국\0물".encode("utf-8"), "holds a control character"),
            ("국\x1b[31m물".encode("utf-8"), "holds a control character"),
            ("국\u0085물".encode("utf-8"), "holds a control character"),  # C1 NEL
            ("국".encode("utf-8") * 30000, "is longer than 65536 bytes"),
        ]
        data = b"".join(line + b"\n" for line, _ in refused) + "국물\n".encode("utf-8")
        code, lines, errors = run(data)
        self.assertEqual(code, 1)
        self.assertEqual(lines[:len(refused)], ["\t\t"] * len(refused))
        self.assertEqual(lines[len(refused)].split("\t")[:2], ["궁물", "gungmul"])
        for number, (_, why) in enumerate(refused, 1):
            self.assertIn(f"line {number} {why}", errors)
        self.assertEqual(errors.count("\n"), len(refused), errors)

    def test_a_very_long_line_is_refused_in_bounded_memory(self):
        # 6 MB of Korean on one line: refused, read but never held (it once took 360 MB and 4 s).
        with tempfile.TemporaryFile() as data:
            data.write("가".encode("utf-8") * 2_000_000 + "국물\n".encode("utf-8"))
            data.seek(0)
            child = subprocess.Popen([PROGRAM], stdin=data, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            output = child.stdout.read()
            child.stdout.close()
            _, status, usage = os.wait4(child.pid, 0)
            child.returncode = os.waitstatus_to_exitcode(status)
        self.assertEqual(os.waitstatus_to_exitcode(status), 1)
        self.assertEqual(output, b"\t\t\n")
        self.assertLess(usage.ru_maxrss, 100_000, "kB at most")

    def test_latin_letters_pass_through(self):
        code, lines, _ = run("TV 켜 주세요\nSK텔레콤\n".encode("utf-8"))
        self.assertEqual(code, 0)
        self.assertEqual(lines[0].split("\t")[:2], ["TV 켜 주세요", "TV kyeo juseyo"])
        self.assertEqual(lines[1].split("\t")[:2], ["SK텔레콤", "SKtellekom"])

    def test_trace_names_the_row_of_each_change(self):
        code, lines, _ = run("국물 값이\n".encode("utf-8"), "--trace")
        self.assertEqual(code, 0)
        self.assertEqual(lines[0].split("\t")[0], "궁물 갑씨")
        steps = [line for line in lines[1:] if line]
        self.assertIn("# 18항, 19항, 20항 다만: 국물 [궁물]", steps)
        self.assertIn("# 13항, 14항: 값이 [갑시]", steps)
        self.assertIn("# 23항: 값이 [갑씨]", steps)  # the pair as written, and as said after the row
        self.assertTrue(all(step.startswith("# ") for step in steps), steps)

    def test_help_and_unknown_options(self):
        code, lines, errors = run(b"", "--help")
        self.assertEqual((code, errors), (0, ""))
        text = "\n".join(lines)
        for words in ("Usage: sorvanto-pronounce", "pronunciation", "Romanization", "espeak-ng", "--trace",
                      "two TABs", "exit status"):
            self.assertIn(words, text)
        code, lines, errors = run(b"\xea\xb5\xad\n", "--frobnicate")
        self.assertEqual((code, lines), (2, [""]))
        self.assertIn('unknown option "--frobnicate"', errors)

    def test_no_input_no_output(self):
        self.assertEqual(run(b""), (0, [""], ""))


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
