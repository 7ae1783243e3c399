// The lexicon's text format: what a linguist may write, and what is refused with the line it is on.

#include "core/KoreanLexicon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = sorvanto::LexiconEntry::Kind;

TEST(LexiconFormat, ReadsEntriesCommentsAndBlankLines)
{
    std::vector<std::string> errors;
    const auto lexicon = sorvanto::KoreanLexicon::parse("# a comment\n"
                                                        "\n"
                                                        "  솜|이불\tn-insertion   # ㄴ insertion\r\n"
                                                        "|잔 tense\n"
                                                        "만날 adnominal",
                                                        &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(lexicon.entries().size(), 3u);
    const auto& first = lexicon.entries()[0];
    EXPECT_EQ(first.before, U"솜");
    EXPECT_EQ(first.after, U"이불");
    EXPECT_EQ(first.kind, Kind::InsertN);
    EXPECT_EQ(first.line, 3);
    EXPECT_EQ(lexicon.entries()[1].before, U"");
    EXPECT_EQ(lexicon.entries()[2].kind, Kind::Adnominal);
    EXPECT_EQ(lexicon.entries()[2].before, U"만날");
}

TEST(LexiconFormat, RefusesMalformedLinesNamingThem)
{
    const char* const bad[] = {
        "솜이불 n-insertion",   // no mark
        "솜|이|불 n-insertion", // two marks
        "솜| tense",            // nothing after the mark
        "som|ibul tense",       // not Hangul
        "솜|이불 nasal",        // no such kind
        "솜|이불",              // no kind
        "솜|이불 tense extra",  // more than a word and a kind
        "만|날 adnominal",      // an adnominal word has no mark
        "것|이 bound-noun",     // nor has a bound noun
        "\xFF|잔 tense",        // not UTF-8
    };
    for (const char* line : bad) {
        std::vector<std::string> errors;
        const auto lexicon = sorvanto::KoreanLexicon::parse(std::string("술|잔 tense\n") + line, &errors);
        EXPECT_EQ(lexicon.entries().size(), 1u) << line;
        ASSERT_EQ(errors.size(), 1u) << line;
        EXPECT_TRUE(errors[0].starts_with("line 2: ")) << errors[0];
    }
    std::vector<std::string> errors;
    sorvanto::KoreanLexicon::parse("술|잔 tense\n술|잔 plain\n", &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "line 2: \"술|잔\" is already on line 1");
}

TEST(LexiconMatch, TheLongestEntryAtABoundaryWins)
{
    const auto lexicon = sorvanto::KoreanLexicon::parse("|잔 tense\n유리|잔 plain\n찻|잔 tense\n");
    const std::u32string cups = U"소주잔";
    EXPECT_EQ(lexicon.boundaryEntry(cups, 2), 0u);
    EXPECT_EQ(lexicon.boundaryEntry(U"유리잔", 2), 1u);
    EXPECT_EQ(lexicon.boundaryEntry(U"찻잔이", 1), 2u);
    // A leading mark needs a syllable before it in the same word.
    EXPECT_EQ(lexicon.boundaryEntry(U"잔디", 0), std::nullopt);
    EXPECT_EQ(lexicon.boundaryEntry(U"소주잔", 1), std::nullopt);
    EXPECT_EQ(lexicon.entry(Kind::Adnominal, U"잔"), std::nullopt);
}

// Entries without a mark: a word may be of several kinds, but of each only once; a lookup finds the
// whole syllables, or the longest entry that begins a text.
TEST(LexiconMatch, WordsWithoutAMarkByKind)
{
    std::vector<std::string> errors;
    const auto lexicon = sorvanto::KoreanLexicon::parse("걸 bound-noun\n걸 adnominal-ending\n넓죽 lb-said-b\n"
                                                        "넓 lb-said-b\n걸 bound-noun\n",
                                                        &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "line 5: \"걸\" is already on line 1");
    EXPECT_EQ(lexicon.entry(Kind::BoundNoun, U"걸"), 0u);
    EXPECT_EQ(lexicon.entry(Kind::AdnominalEnding, U"걸"), 1u);
    EXPECT_EQ(lexicon.entry(Kind::Particle, U"걸"), std::nullopt);
    EXPECT_EQ(lexicon.entry(Kind::BoundNoun, U"걸요"), std::nullopt);
    EXPECT_EQ(lexicon.entryStarting(Kind::SaidB, U"넓죽하다"), 2u);
    EXPECT_EQ(lexicon.entryStarting(Kind::SaidB, U"넓다"), 3u);
    EXPECT_EQ(lexicon.boundaryEntry(U"걸요", 1), std::nullopt);
}

} // namespace
