#!/usr/bin/python3
"""sorvanto-pronounce as a program: three TAB-separated columns for each line it reads, a message and
an empty line for a line that is not UTF-8, and on to the next.

    test_pronounce_program.py PATH-TO-sorvanto-pronounce
"""

import subprocess
import sys
import unittest

PROGRAM = None


def run(data):
    """The program's exit code, output lines and standard error for the bytes given."""
    done = subprocess.run([PROGRAM], input=data, capture_output=True, timeout=60)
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

    def test_a_line_that_is_not_utf8_gets_a_message_and_an_empty_line(self):
        bad = [b"\xff", b"\xc0\x80", b"\xed\xa0\x80", b"\xf4\x90\x80\x80", "국".encode("utf-8")[:2]]
        data = b"".join(line + b"\n" for line in bad) + "국물\n".encode("utf-8")
        code, lines, errors = run(data)
        self.assertEqual(code, 0)
        self.assertEqual(lines[:len(bad)], [""] * len(bad))
        self.assertEqual(lines[len(bad)].split("\t")[:2], ["궁물", "gungmul"])
        for number in range(1, len(bad) + 1):
            self.assertIn(f"line {number} is not valid UTF-8", errors)

    def test_no_input_no_output(self):
        self.assertEqual(run(b""), (0, [""], ""))


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
