#!/usr/bin/python3
"""Tests of compare-readings: the rule classes it finds between a spelling and its pronounced form, the
sounds it counts as misread in espeak-ng's phonemes, and the former text handling it compares with."""

import os
import types
import unittest


def load_script(name):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    module = types.ModuleType(name.replace("-", "_"))
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


cr = load_script("compare-readings")


class RuleClasses(unittest.TestCase):
    def test_names_the_class_of_each_change(self):
        cases = [
            ("국물", "궁물", {"nasalisation"}),
            ("종로", "종노", {"nasalisation"}),
            ("난로", "날로", {"lateralisation"}),
            ("설날", "설랄", {"lateralisation"}),
            ("국밥", "국빱", {"tensification"}),
            ("냇가", "낻까", {"final neutralised", "tensification"}),
            ("좋고", "조코", {"aspiration"}),
            ("굳이", "구지", {"palatalisation"}),
            ("놓아", "노아", {"ㅎ deletion"}),
            ("솜이불", "솜니불", {"ㄴ insertion"}),
            ("옷이", "오시", {"liaison"}),
            ("앉아", "안자", {"liaison"}),
            ("못 알아", "모다라", {"liaison"}),  # across a word space
            ("부엌", "부억", {"final neutralised"}),
            ("희망", "히망", {"ㅢ"}),
            ("가져", "가저", {"ㅕ after ㅈ ㅉ ㅊ"}),
            ("3시", "세 시", {"numbers and letters"}),
            ("가방", "가방", set()),
        ]
        for spelling, pronounced, expected in cases:
            with self.subTest(spelling=spelling):
                self.assertEqual(cr.rule_classes(spelling, pronounced), expected)


class Misreadings(unittest.TestCase):
    def test_counts_what_espeak_says_wrong(self):
        cases = [
            # (espeak-ng's phonemes, what is counted)
            ("j'@qi", {"plain ㄱ said [q] before a vowel": 1}),
            ("j'@gi", {}),
            ("h'anboq 'ibu-mj,@n", {"plain ㄱ said [q] before a vowel": 1}),  # run into the next word
            ("j'aq | 'is-@j,o", {}),  # a clause ends between
            ("h'aqk-jo", {}),  # a final ㄱ before a consonant
            ("q-'atShi", {"ㄲ said [q-]": 1}),
            ("m'od-", {"final ㄷ said [d-]": 1}),
            ("s'is-ij,o", {"ㅅ before ㅣ said [s]": 2}),
            ("S;'ila s'a", {}),
        ]
        for phonemes, expected in cases:
            with self.subTest(phonemes=phonemes):
                found = {name: count for name, count in cr.misreadings(phonemes).items() if count}
                self.assertEqual(found, expected)


class FormerText(unittest.TestCase):
    def test_is_the_spelling_cleaned_as_the_generator_used_to(self):
        self.assertEqual(cr.former_text("배표/승선권"), "배표. 승선권")
        self.assertEqual(cr.former_text("안녕히 계세요!\\안녕히 가세요!"), "안녕히 계세요! 안녕히 가세요!")
        self.assertEqual(cr.former_text("감사합니다！"), "감사합니다!")
        self.assertEqual(cr.former_text("잘 지내요.  "), "잘 지내요.")
        self.assertEqual(cr.former_text("사모님,"), "사모님")


if __name__ == "__main__":
    unittest.main()
