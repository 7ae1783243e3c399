/*
 * Checks that file names survive the trip from bytes to UTF-16 text and back. Valid UTF-8 decodes
 * as usual, while each byte outside a valid sequence becomes a lone low surrogate, 0xDC00 plus the
 * byte, so 0xE9 gives U+DCE9. One table drives both directions, and the last test feeds in
 * surrogates that no byte maps to.
 */
#include "core/FileNameEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* what;
    std::string bytes;
    std::u16string text;
};

// Folder names as users make them, and byte runs that are not UTF-8.
const NameCase kNames[] = {
    {"spaces", "/home/li ming/My Apps", u"/home/li ming/My Apps"},
    {"Chinese", "/home/\xe6\x9d\x8e\xe6\x98\x8e/\xe9\x9f\xa9\xe8\xaf\xad", u"/home/李明/韩语"},
    {"emoji, outside the Basic Multilingual Plane", "/opt/\xf0\x9f\x87\xb0\xf0\x9f\x87\xb7 trip",
     u"/opt/🇰🇷 trip"},
    {"decomposed Hangul (conjoining jamo, as macOS names files)", "/\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab",
     u"/\u1112\u1161\u11ab"},
    {"a Latin-1 byte alone", "/opt/caf\xe9/x", u"/opt/caf\xdce9/x"},
    {"a Latin-1 byte at the end", "caf\xe9", u"caf\xdce9"},
    {"a sequence cut short by an ASCII byte",
     "\xe4\xb8"
     "A",
     u"\xdce4\xdcb8"
     u"A"},
    {"a sequence cut short by the end", "\xf0\x9f\x98", u"\xdcf0\xdc9f\xdc98"},
    {"a stray continuation byte", "\x80x", u"\xdc80x"},
    {"an overlong '/'", "\xc0\xaf", u"\xdcc0\xdcaf"},
    {"a surrogate written in UTF-8", "\xed\xa0\x80", u"\xdced\xdca0\xdc80"},
    {"above U+10FFFF", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},
    {"the largest code point", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
    {"nothing", "", u""},
};

TEST(FileNameEncoding, BytesBecomeTextAndComeBackUnchanged)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sorvanto::fileNameText(c.bytes), c.text);
        EXPECT_EQ(sorvanto::fileNameBytes(c.text), c.bytes);
    }
    // Every byte value, in every position a name can have it.
    std::string all;
    // Zero is left out because it cannot occur in a POSIX file name.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // In rising order no lead byte is followed by a continuation byte, so everything from 0x80 up
    // is escaped singly. Doubling the run also puts 0xFF before 0x01.
    EXPECT_EQ(sorvanto::fileNameBytes(sorvanto::fileNameText(all + all)), all + all);
}

TEST(FileNameEncoding, LoneSurrogatesThatNoNameGivesBecomeTheReplacementCharacter)
{
    // The literal is split because 'b' is a hex digit and would otherwise join the escape.
    EXPECT_EQ(sorvanto::fileNameBytes(u"a\xd800"
                                      u"b"),
              "a\xef\xbf\xbd"
              "b");
    // U+DC7F and U+DD00 lie just outside the escape range, U+DC80 to U+DCFF.
    EXPECT_EQ(sorvanto::fileNameBytes(u"\xdc7f"), "\xef\xbf\xbd");
    EXPECT_EQ(sorvanto::fileNameBytes(u"\xdd00"), "\xef\xbf\xbd");
}

} // namespace
