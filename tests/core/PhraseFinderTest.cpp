// The ranked search over the shipped list: the exact matches first as the plain search finds them,
// then what the traveller means in other words, characters, spellings or particles, and why each was
// found; and that no query, however long or strange, costs more than a phrase does.

#include "core/PhraseFinder.h"
#include "core/FindResults.h"
#include "core/PhraseBook.h"
#include "core/Simplified.h"
#include "core/SynonymGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using sorvanto::FoundPhrase;
using sorvanto::MatchKind;

const sorvanto::PhraseBook& book()
{
    static const sorvanto::PhraseBook shipped = sorvanto::PhraseBook::shipped();
    return shipped;
}

const sorvanto::PhraseFinder& finder()
{
    static const sorvanto::PhraseFinder shipped(book());
    return shipped;
}

int rankOf(const std::vector<FoundPhrase>& found, int number)
{
    const auto at = std::find_if(found.begin(), found.end(),
                                 [number](const FoundPhrase& f) { return f.row + 1 == number; });
    return at == found.end() ? -1 : static_cast<int>(at - found.begin());
}

TEST(PhraseFinder, ExactMatchesComeFirstInListOrderAndCountAsThePlainSearchFindsThem)
{
    for (const char* query : {"机场", "jichang", "annyeong", "在哪里", "ATM", "电梯", "感冒"}) {
        const std::vector<int> exact = finder().search().find(query);
        const std::vector<FoundPhrase> found = finder().find(query);
        ASSERT_GE(found.size(), exact.size()) << query;
        for (std::size_t i = 0; i < exact.size(); ++i) {
            EXPECT_EQ(found[i].row, exact[i]) << query;
            EXPECT_TRUE(found[i].kind == MatchKind::Exact || found[i].kind == MatchKind::Pinyin ||
                        found[i].kind == MatchKind::Romanization)
                << query;
        }
        if (exact.size() >= sorvanto::PhraseFinder::kFewMatches) {
            EXPECT_EQ(found.size(), exact.size()) << query << ": enough exact matches, nothing related added";
        }
    }
}

struct KindCase {
    const char* query;
    int number;     // an item the query finds
    MatchKind kind; // and why
    int within;     // among the first this many
};

class FinderKind : public testing::TestWithParam<KindCase> {};

TEST_P(FinderKind, FindsTheItemForTheRightReason)
{
    const KindCase& c = GetParam();
    const std::vector<FoundPhrase> found = finder().find(c.query);
    const int rank = rankOf(found, c.number);
    ASSERT_GE(rank, 0) << c.query << " does not find item " << c.number;
    EXPECT_LT(rank, c.within) << c.query;
    EXPECT_EQ(matchKindName(found[static_cast<std::size_t>(rank)].kind), matchKindName(c.kind)) << c.query;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinderKind,
    testing::Values(
        KindCase{"机场", 141, MatchKind::Exact, 5}, KindCase{"jichang", 141, MatchKind::Pinyin, 5},
        KindCase{"gamsahamnida", 22, MatchKind::Romanization, 5},
        KindCase{"gamsahamnda", 22, MatchKind::Close, 5},
        // The traveller's own word, and its pinyin: 厕所 is the list's 洗手间.
        KindCase{"厕所", 197, MatchKind::Synonym, 3}, KindCase{"cesuo", 197, MatchKind::Synonym, 3},
        KindCase{"买单", 574, MatchKind::Synonym, 3}, KindCase{"maidan", 574, MatchKind::Synonym, 3},
        KindCase{"dache", 310, MatchKind::Synonym, 8},
        // Taiwan's word in Taiwan's characters: simplified, then the synonym.
        KindCase{"計程車", 186, MatchKind::Synonym, 1},
        KindCase{"洗手間在哪裡", 197, MatchKind::Traditional, 1},
        KindCase{"多少錢", 314, MatchKind::Traditional, 3},
        // Words of the query missing in the item, or in another order.
        KindCase{"电梯在哪", 260, MatchKind::Related, 1}, KindCase{"这个多少钱", 778, MatchKind::Related, 1},
        KindCase{"有大号吗", 811, MatchKind::Related, 1}, KindCase{"可以刷卡吗", 839, MatchKind::Related, 3},
        KindCase{"去机场", 141, MatchKind::Related, 3},
        // Korean: a particle left out is one syllable off; words in another order are related.
        KindCase{"화장실 어디", 197, MatchKind::Close, 2},
        KindCase{"어디 화장실", 197, MatchKind::Related, 2},
        KindCase{"어디예요 화장실이", 197, MatchKind::Related, 2}));

TEST(PhraseFinder, ARelatedItemSharesAWordThatCounts)
{
    // A query of common words alone (的, 吗, 我) finds nothing related; an unknown word nothing at all.
    for (const char* query : {"的吗", "我的", "zzzzzz", "ㅋㅋㅋ", "?!"}) {
        for (const FoundPhrase& f : finder().find(query))
            EXPECT_NE(matchKindName(f.kind), "related") << query << " finds item " << f.row + 1;
    }
    EXPECT_LE(finder().find("洗手间在哪里机场电梯多少钱").size(),
              finder().search().find("洗手间在哪里机场电梯多少钱").size() +
                  2 * sorvanto::PhraseFinder::kMostRelated);
}

TEST(PhraseFinder, NothingToFindFindsNothing)
{
    for (const char* query : {"", "   ", "\u3000", "\n\t"})
        EXPECT_TRUE(finder().find(query).empty()) << '"' << query << '"';
}

TEST(PhraseFinder, StrangeAndHugeQueriesAreAnsweredAtOnce)
{
    std::string huge;
    while (huge.size() < 1'000'000)
        huge += "洗手间在哪里？厕所😀\x01\x7f";
    const std::string emoji = "😀😃🚕";
    const std::string malformed = "\xff\xfe厕所\xc3";
    const auto start = std::chrono::steady_clock::now();
    const std::vector<FoundPhrase> found = finder().find(huge);
    EXPECT_TRUE(finder().find(emoji).empty());
    EXPECT_FALSE(finder().find(malformed).empty()); // the characters it has still count
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1)) << "a 1 MB paste is not cut short";
    EXPECT_LE(found.size(), 2 * sorvanto::PhraseFinder::kMostRelated);
}

TEST(FindResults, StepsThroughTheResultsBestFirstAndGoesToAPastedRowFirst)
{
    sorvanto::FindResults results;
    results.prepare();      // made aside, then waited for
    results.update("厕所"); // related only: 洗手间在哪里？ (row 196) first, 男洗手间 (246) next
    EXPECT_EQ(results.counts().exact, 0);
    EXPECT_EQ(results.counts().related, static_cast<int>(results.found().size()));
    EXPECT_EQ(results.ahead(-1, true), 196);
    EXPECT_EQ(results.ahead(196, true), 246);
    EXPECT_EQ(results.ahead(196, false), results.found().back().row) << "round the ends";
    EXPECT_EQ(results.ahead(5, false), results.found().back().row);
    EXPECT_EQ(results.current(5), 196);
    EXPECT_EQ(results.current(246), 246);
    EXPECT_TRUE(results.isRelated(246));
    EXPECT_EQ(results.ordinal(246), 2);

    // Exact matches: from elsewhere, the next one in list order, as ever.
    results.update("jichang");
    EXPECT_EQ(results.counts().exact, 6);
    EXPECT_EQ(results.ahead(200, true), 331);
    EXPECT_EQ(results.ahead(200, false), 140);
    // A pasted row is gone to first, then the rows holding it.
    results.update("机场-공항");
    EXPECT_EQ(results.ahead(-1, true), 140);
    EXPECT_EQ(results.ahead(-1, false), 140);
    results.clear();
    EXPECT_EQ(results.ahead(5, true), -1);
    EXPECT_EQ(results.current(5), -1);
}

TEST(Simplified, TraditionalCharactersTakeTheirSimplifiedFormsOthersStay)
{
    EXPECT_EQ(sorvanto::simplified(U"洗手間在哪裡"), U"洗手间在哪里");
    EXPECT_EQ(sorvanto::simplified(U"計程車多少錢"), U"计程车多少钱");
    EXPECT_EQ(sorvanto::simplified(U"机场 ATM 화장실"), U"机场 ATM 화장실");
}

TEST(SynonymGroups, FindsTheLongestWordAndTheGroupsASpellingNames)
{
    const sorvanto::SynonymGroups groups("出租车 的士 出租汽车\n洗手间 厕所\n单独\n");
    ASSERT_EQ(groups.size(), 2u) << "a line of one word is no group";
    const auto uses = groups.wordsIn(U"我要坐出租汽车去厕所");
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].group, 0u);
    EXPECT_EQ(uses[0].length, 4u) << "出租汽车, not 出租车 within it";
    EXPECT_EQ(uses[1].group, 1u);
    EXPECT_EQ(uses[1].at, 8u);
    EXPECT_EQ(groups.groupsSpelled(U"cesuo"), std::vector<std::size_t>{1});
    EXPECT_EQ(groups.groupsSpelled(U"dishi"), std::vector<std::size_t>{0});
    EXPECT_TRUE(groups.groupsSpelled(U"ce").empty()) << "only a whole word's spelling";
}

} // namespace
