// The rules that ask the word list about a word's structure: a made-up set of words in none of the
// project's lists, by class (data/korean-made-up-words.txt), and the tables' own queries on a small
// list of the test's own.

#include "core/KoreanPronunciation.h"
#include "core/KoreanWords.h"
#include "core/Romanization.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct MadeUpWord {
    int line;
    std::string written, pronounced, romanized;
};

// The words of the set that the rules are meant to say right; a line whose class begins with "?" is
// one they are known to miss, counted by the measurement only.
std::vector<MadeUpWord> madeUpWords()
{
    std::ifstream in(SORVANTO_MADE_UP_WORDS_FILE);
    std::vector<MadeUpWord> words;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#' || text[0] == '?')
            continue;
        std::vector<std::string> columns;
        std::stringstream fields(text);
        for (std::string column; std::getline(fields, column, '\t');)
            columns.push_back(column);
        columns.resize(4);
        words.push_back({line, columns[1], columns[2], columns[3]});
    }
    return words;
}

TEST(MadeUpWords, AreSaidAndRomanizedAsTheStandardSays)
{
    const std::vector<MadeUpWord> words = madeUpWords();
    ASSERT_GE(words.size(), 150u);
    for (const MadeUpWord& word : words) {
        EXPECT_EQ(sorvanto::pronounceKorean(word.written), word.pronounced) << "line " << word.line;
        if (!word.romanized.empty()) {
            EXPECT_EQ(sorvanto::romanizeKorean(word.written), word.romanized) << "line " << word.line;
        }
    }
}

TEST(KoreanWords, AnswersFromItsTables)
{
    const auto words = sorvanto::KoreanWords::parse("sino 갈등발전\n"
                                                    "l-stem 놀\n"
                                                    "l-stem 팔\n"
                                                    "l-noun 팔자\n"
                                                    "nm-stem 감\n"
                                                    "nm-noun 감지\n"
                                                    "noun 가정\n"
                                                    "noun-h 집합\n"
                                                    "unknown 뭐\n");
    EXPECT_TRUE(words.isSinoKorean(U'등'));
    EXPECT_FALSE(words.isSinoKorean(U'놀'));
    // A stem before an ending, not the start of a noun, nor a whole word.
    EXPECT_TRUE(words.isLStemBeforeEnding(U"놀자", 1));
    EXPECT_TRUE(words.isLStemBeforeEnding(U"팔고", 1));
    EXPECT_FALSE(words.isLStemBeforeEnding(U"팔자", 1));
    EXPECT_FALSE(words.isLStemBeforeEnding(U"팔자가", 1));
    EXPECT_FALSE(words.isLStemBeforeEnding(U"놀", 1));
    EXPECT_FALSE(words.isLStemBeforeEnding(U"갈자", 1));
    EXPECT_TRUE(words.isNasalStemBeforeEnding(U"감고", 1));
    EXPECT_FALSE(words.isNasalStemBeforeEnding(U"감지", 1));
    EXPECT_TRUE(words.beginsWithNounAfterNasalStem(U"감지도", 1));
    EXPECT_TRUE(words.isNoun(U"가정"));
    EXPECT_FALSE(words.isNoun(U"가"));
    // The boundary inside a noun, wherever the noun stands in the word.
    EXPECT_TRUE(words.isNounWithH(U"집합", 1));
    EXPECT_TRUE(words.isNounWithH(U"총집합장소", 2));
    EXPECT_FALSE(words.isNounWithH(U"총집합장소", 3));
    EXPECT_FALSE(words.isNounWithH(U"집합", 0));
    EXPECT_FALSE(words.isNounWithH(U"집", 1));
}

// The tables built into the program come from the word list: a few words any list has.
TEST(KoreanWords, BuiltInTablesHoldTheWordList)
{
    const sorvanto::KoreanWords& words = sorvanto::KoreanWords::builtIn();
    EXPECT_TRUE(words.isSinoKorean(U'학'));
    EXPECT_FALSE(words.isSinoKorean(U'헬'));
    EXPECT_TRUE(words.isLStemBeforeEnding(U"만들자", 2));
    EXPECT_TRUE(words.isNasalStemBeforeEnding(U"숨고", 1));
    EXPECT_TRUE(words.isNoun(U"가정"));
    EXPECT_TRUE(words.isNounWithH(U"입학", 1));
    // Half in Han characters (山새), never all in them; not a Sino-Korean word (禁煙), nor 半 "half".
    EXPECT_TRUE(words.isMixedCompound(U"산새"));
    EXPECT_FALSE(words.isMixedCompound(U"금연"));
    EXPECT_FALSE(words.isMixedCompound(U"반달"));
}

} // namespace
