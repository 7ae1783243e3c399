// What the pronunciation is given may be anything: strict UTF-8 checking for the command-line program,
// and no input the core functions cannot take.

#include "core/KoreanPronunciation.h"
#include "core/Romanization.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

TEST(Utf8, TellsWellFormedFromMalformed)
{
    const std::string valid[] = {"",
                                 "abc",
                                 "\xC2\x80",
                                 "한국어",
                                 "\xEF\xBF\xBF",
                                 "\xF0\x9F\x98\x80",
                                 "\xF4\x8F\xBF\xBF",
                                 std::string("a\0b", 3)};
    for (const std::string& text : valid)
        EXPECT_TRUE(sorvanto::isValidUtf8(text)) << testing::PrintToString(text);
    const char* const malformed[] = {
        "\xC0\x80",
        "\xC1\xBF", // overlong two-byte forms
        "\xE0\x80\x80",
        "\xE0\x9F\xBF", // overlong three-byte forms
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF", // overlong four-byte forms
        "\xED\xA0\x80",
        "\xED\xBF\xBF", // surrogates
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", // above U+10FFFF
        "\xE2\x82",
        "\xF0\x9F\x98", // cut short
        "\x80",
        "a\xBF", // a continuation byte on its own
        "\xE2\x28\xA1",
        "\xFE",
        "\xFF",
    };
    for (const char* text : malformed)
        EXPECT_FALSE(sorvanto::isValidUtf8(text)) << testing::PrintToString(std::string(text));
}

// Random text of Hangul, digits, letters, spaces, punctuation and stray bytes: the functions return,
// valid text stays valid, nothing written in digits is left in a pronunciation, and Latin letters stay.
TEST(KoreanInput, AnyTextIsTaken)
{
    const std::string pieces[] = {"국",       "밥", "의",      "닭", "않", "이",   "역",       " ",
                                  "  ",       "/",  ";",       "\\", "！", "7",    "0",        "1,000",
                                  "3.5",      "TV", "%",       "x",  "你", "\xFF", "\xE2\x82", "\xED\xA0\x80",
                                  "\xC0\x80", "\t", "\xC2\xA0"};
    std::mt19937 random(20240501);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += pieces[piece(random)];
        const std::string pronounced = sorvanto::pronounceKorean(text);
        const std::string roman = sorvanto::romanizeKorean(text);
        sorvanto::romanizePronounced(text);
        if (!sorvanto::isValidUtf8(text))
            continue;
        EXPECT_TRUE(sorvanto::isValidUtf8(pronounced)) << testing::PrintToString(text);
        EXPECT_TRUE(sorvanto::isValidUtf8(roman)) << testing::PrintToString(text);
        EXPECT_EQ(pronounced.find_first_of("0123456789%"), std::string::npos) << text << " → " << pronounced;
        EXPECT_EQ(std::count(pronounced.begin(), pronounced.end(), 'x'),
                  std::count(text.begin(), text.end(), 'x'))
            << text << " → " << pronounced;
    }
}

} // namespace
