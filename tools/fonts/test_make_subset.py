#!/usr/bin/python3
"""Tests of make-subset: which characters it keeps, how it renames the face, and how it fails.

    test_make_subset.py SOURCE-FONT FACE-INDEX

Cuts from the real source face (Noto Sans CJK SC), as the build does.
"""

import os
import sys
import tempfile
import types
import unittest

from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont

# The tool is a script without a .py name; load it as a module.
_TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-subset")
ms = types.ModuleType("make_subset")
ms.__file__ = _TOOL
with open(_TOOL, encoding="utf-8") as _source:
    exec(compile(_source.read(), _TOOL, "exec"), ms.__dict__)

SOURCE, INDEX = None, 0


def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)
    return path


class Characters(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def test_keeps_what_is_drawn_and_what_xml_entities_stand_for(self):
        cases = [
            ("list.txt", "你好-안녕\r\n\t再见", set("你好-안녕再见")),  # line endings and tabs are no glyphs
            ("zero-width.txt", "a\u200bb\ufeff", set("ab")),  # format characters are invisible
            ("form.ui", "<ui><s a='&#x4E2D;'>&#x6587; &amp;</s></ui>", set("中文 &") | set("<ui>s a='#x4E2D;/6587mp")),
            ("form.txt", "&#x6587;", set("&#x6587;")),  # only XML files have entities
        ]
        for name, text, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(ms.characters_of(write(self.folder.name, name, text)), expected)

    def test_printable_ascii_and_the_english_letters_are_always_kept(self):
        wanted = ms.wanted_characters([write(self.folder.name, "empty.txt", "")])
        self.assertEqual(set(wanted), {chr(c) for c in range(0x20, 0x7F)} | set("ÀÇÈÉÊËÏÑÔÖàçèéêëïñôö"))

    def test_unreadable_texts_are_errors_that_name_the_file(self):
        cases = [("bad.txt", b"ok\n\xff\xfe"), ("bad.ts", "<TS><message>")]
        for name, data in cases:
            with self.subTest(name=name):
                path = write(self.folder.name, name, data)
                with self.assertRaisesRegex(ms.SubsetError, name):
                    ms.characters_of(path)


class Subset(unittest.TestCase):
    FAMILY = "Sorvanto Test Sans"

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.texts = [write(cls.folder.name, "list.txt", "直骨关-안녕하세요\n"),
                     write(cls.folder.name, "form.ui", "<ui><string>&#x9F98;，</string></ui>")]
        cls.output = os.path.join(cls.folder.name, "out", "subset.otf")
        ms.make_subset(SOURCE, INDEX, cls.FAMILY, cls.texts, cls.output)
        cls.font = TTFont(cls.output)
        cls.source = TTFont(SOURCE, fontNumber=INDEX, lazy=True)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_holds_exactly_the_wanted_characters_with_the_source_outlines(self):
        wanted = set("直骨关-안녕하세요龘，") | {chr(c) for c in range(0x20, 0x7F)} | ms.FONTCONFIG_ENGLISH
        cmap, source_cmap = self.font.getBestCmap(), self.source.getBestCmap()
        self.assertEqual({chr(c) for c in cmap}, wanted)
        glyphs, source_glyphs = self.font.getGlyphSet(), self.source.getGlyphSet()
        for c in "直骨안，A":
            with self.subTest(char=c):
                drawn, source_drawn = RecordingPen(), RecordingPen()
                glyphs[cmap[ord(c)]].draw(drawn)
                source_glyphs[source_cmap[ord(c)]].draw(source_drawn)
                self.assertTrue(source_drawn.value)
                self.assertEqual(drawn.value, source_drawn.value)
                self.assertEqual(glyphs[cmap[ord(c)]].width, source_glyphs[source_cmap[ord(c)]].width)

    def test_every_name_of_the_face_is_its_own_and_the_licence_stays(self):
        name, source_name = self.font["name"], self.source["name"]
        for record in name.names:
            text = record.toUnicode()
            with self.subTest(nameID=record.nameID, lang=hex(record.langID), text=text[:40]):
                if record.nameID in (1, 4, 16, 18, 21):
                    self.assertEqual(text, self.FAMILY)
                elif record.nameID in (3, 6, 20):
                    self.assertIn("SorvantoTestSans-Regular", text)
                if record.nameID in (1, 3, 4, 6, 16, 18, 20, 21, 25):
                    self.assertNotIn("Noto", text)
        for licence_id in (0, 13, 14):  # copyright, licence, licence address
            with self.subTest(nameID=licence_id):
                self.assertTrue(source_name.getDebugName(licence_id))
                self.assertEqual(name.getDebugName(licence_id), source_name.getDebugName(licence_id))
        cff = self.font["CFF "].cff
        top = cff.topDictIndex[0]
        for text in [*cff.fontNames, top.FullName, top.FamilyName, *(fd.FontName for fd in top.FDArray)]:
            self.assertNotIn("Noto", text)

    def test_the_same_texts_give_the_same_bytes(self):
        # The time of the cut would make every build differ: the source's timestamp stays.
        self.assertEqual(self.font["head"].modified, self.source["head"].modified)
        again = os.path.join(self.folder.name, "again.otf")
        ms.make_subset(SOURCE, INDEX, self.FAMILY, self.texts, again)
        with open(self.output, "rb") as first, open(again, "rb") as second:
            self.assertEqual(first.read(), second.read())

    def test_a_character_the_source_lacks_fails_and_writes_nothing(self):
        text = write(self.folder.name, "smile.txt", "好🙂")
        output = os.path.join(self.folder.name, "never.otf")
        with self.assertRaisesRegex(ms.SubsetError, r"U\+1F642 .*smile\.txt"):
            ms.make_subset(SOURCE, INDEX, self.FAMILY, [text], output)
        self.assertFalse(os.path.exists(output))
        self.assertEqual([f for f in os.listdir(self.folder.name) if f.endswith(".tmp")], [])

    def test_common_chinese_adds_gb2312_level_1(self):
        # Its first and last characters (啊 B0A1, 座 D7F9), and none of level 2 (亍 D8A1).
        common = ms.common_chinese()
        self.assertEqual(len(common), 3755)
        self.assertTrue({"啊", "座", "下", "载", "文", "档"} <= common)
        self.assertNotIn("亍", common)
        widened = os.path.join(self.folder.name, "widened.otf")
        ms.make_subset(SOURCE, INDEX, self.FAMILY, self.texts, widened, add_common_chinese=True)
        cmap = {chr(c) for c in TTFont(widened).getBestCmap()}
        self.assertEqual(cmap, {chr(c) for c in self.font.getBestCmap()} | common)

    def test_a_missing_source_is_an_error(self):
        text = write(self.folder.name, "a.txt", "a")
        with self.assertRaisesRegex(ms.SubsetError, "cannot read the source font"):
            ms.make_subset(os.path.join(self.folder.name, "none.ttc"), 0, self.FAMILY, [text],
                           os.path.join(self.folder.name, "never.otf"))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SOURCE, INDEX = sys.argv[1], int(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
