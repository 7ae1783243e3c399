#!/usr/bin/python3
"""sorvanto-find as a program: for each query, the items found best first, one line each (number, TAB,
why, TAB, the row as data/phrases.txt holds it), then an empty line; queries as arguments or one a line
on standard input; exit 0 when nothing is found, non-zero with a message for a query that is not UTF-8.

    test_find_program.py PATH-TO-sorvanto-find PATH-TO-phrases.txt
"""

import subprocess
import sys
import unittest

PROGRAM = None
ROWS = None
KINDS = {"exact", "pinyin", "romanization", "close", "related", "synonym", "traditional"}


def run(args=(), data=b""):
    done = subprocess.run([PROGRAM, *args], input=data, capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def answers(output):
    """The results of each query: lists of (number, kind, row), each list ended by an empty line."""
    lines = output.split("\n")
    assert lines[-1] == "", "the output ends with a newline"
    result, block = [], []
    for line in lines[:-1]:
        if line:
            number, kind, row = line.split("\t")
            block.append((int(number), kind, row))
        else:
            result.append(block)
            block = []
    assert block == [], "the last query's results end with an empty line"
    return result


class Program(unittest.TestCase):
    def test_each_argument_is_a_query_answered_best_first_with_its_row(self):
        code, out, errors = run(["厕所", "計程車", "jichang", "qqqqqq"])
        self.assertEqual((code, errors), (0, ""))
        toilet, taxi, airport, nothing = answers(out)
        self.assertIn("洗手间在哪里？-화장실이 어디예요?", [row for _, _, row in toilet[:3]])
        self.assertIn("出租车", taxi[0][2])
        self.assertEqual(nothing, [], "finding nothing is an answer")
        for number, kind, row in toilet + taxi + airport:
            self.assertIn(kind, KINDS)
            self.assertEqual(ROWS[number - 1], row, "the item's number and its row as stored")
        self.assertEqual({kind for _, kind, _ in airport}, {"pinyin"})
        self.assertEqual([n for n, _, _ in airport], sorted(n for n, _, _ in airport), "exact ones in list order")

    def test_each_line_of_standard_input_is_a_query(self):
        code, out, errors = run(data="洗手間在哪裡\r\n\n화장실 어디\n".encode("utf-8"))
        self.assertEqual((code, errors), (0, ""))
        traditional, empty, korean = answers(out)
        self.assertEqual(traditional[0][:2], (197, "traditional"))
        self.assertEqual(empty, [])
        self.assertEqual(korean[0][0], 197)

    def test_a_query_that_is_not_utf8_is_an_error_and_the_others_are_answered(self):
        code, out, errors = run(data=b"\xff\xfe\n" + "机场\n".encode("utf-8"))
        self.assertNotEqual(code, 0)
        self.assertIn("line 1 is not valid UTF-8", errors)
        bad, airport = answers(out)
        self.assertEqual(bad, [])
        self.assertIn(141, [n for n, _, _ in airport])

    def test_a_huge_line_is_answered_at_once(self):
        code, out, _ = run(data=("洗手间" * 400000 + "\n").encode("utf-8"))
        self.assertEqual(code, 0)
        self.assertEqual(len(answers(out)), 1)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    with open(sys.argv.pop(1), encoding="utf-8") as f:
        ROWS = f.read().splitlines()
    unittest.main()
