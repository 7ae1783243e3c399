// The search: which items a typed text finds, as a table over a few items that hold what the matcher
// must get right, and the same rules over the shipped list.

#include "core/PhraseSearch.h"
#include "core/PhraseList.h"
#include "core/Pinyin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Positions are those of this small list.
const std::vector<std::string> kItems{
    "机场词汇-공항에서 사용하는 단어",           // 0
    "银行在哪里？-은행이 어디에 있어요?",        // 1  行 read háng
    "这附近有ATM机吗？-이 근처에 ATM가 있어요?", // 2  Latin in both halves
    "谢谢！-감사합니다！",                       // 3  full-width punctuation
    "绿茶-녹차",                                 // 4  ü
    "长城-만리장성",                             // 5  长 read cháng
    "西安-서안",                                 // 6  two syllables that run together as "xian"
    "先生-미스터",                               // 7  "xian" too
    "有\xC2\xA0 \xC2\xA0-있어요",                // 8  no-break spaces before the hyphen
    "出入境常用语-출입국 상용어",                // 9  境常 jing chang, 用语 yong yu
    "您好!-안녕하세요!",                         // 10
};

struct SearchCase {
    const char* name;
    const char* query;
    std::vector<int> found;
};

class Search : public testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheItemsThatHoldTheText)
{
    const SearchCase& c = GetParam();
    const sorvanto::PhraseSearch search(kItems);
    EXPECT_EQ(search.find(c.query), c.found) << "query \"" << c.query << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    testing::Values(
        SearchCase{"Chinese", "机场", {0}}, SearchCase{"ChineseInTheMiddle", "在哪", {1}},
        SearchCase{"Korean", "어디에", {1}}, SearchCase{"KoreanAcrossASpace", "에 있어", {1}},
        SearchCase{"KoreanInSeveralItems", "있어요", {1, 2, 8}},
        SearchCase{"PinyinWholeSyllables", "jichang", {0}}, SearchCase{"PinyinInitials", "jc", {0, 9}},
        SearchCase{"PinyinInitialsAndSyllablesMixed", "jich", {0}},
        SearchCase{"PinyinLastSyllableStillBeingTyped", "jicha", {0}},
        SearchCase{"PinyinTwoLetterInitial", "jingchyy", {9}},
        SearchCase{"PinyinPartSyllableOnlyAtTheEnd", "rujin", {9}},
        SearchCase{"PinyinPartSyllableNotInTheMiddle", "jinchang", {}},
        SearchCase{"PinyinWithCharacters", "机chang", {0}},
        SearchCase{"PinyinSeparatedBySpaceOrApostrophe", "ji chang", {0}},
        SearchCase{"PinyinXiAnWithApostrophe", "xi'an", {6}},
        SearchCase{"PinyinRunsTogether", "xian", {6, 7}},
        SearchCase{"PolyphoneOtherReadingHang", "yinhang", {1}},
        SearchCase{"PolyphoneOtherReadingChang", "changcheng", {5}},
        SearchCase{"PinyinUpperCase", "YinHang", {1}}, SearchCase{"UmlautAsV", "lvcha", {4}},
        SearchCase{"UmlautAsU", "lucha", {4}}, SearchCase{"LatinIgnoresCase", "atm", {2}},
        SearchCase{"FullWidthLatin", "ＡＴＭ", {2}},
        SearchCase{"FullWidthPunctuationTypedHalfWidth", "谢谢!", {3}},
        SearchCase{"FullWidthKoreanPunctuation", "니다!", {3}},
        SearchCase{"IdeographicSpace", "에\u3000있어", {1}},
        SearchCase{"NoBreakSpaceNeedsNoBreakSpace", "有\xC2\xA0", {8}},
        SearchCase{"NotAcrossTheHyphen", "词汇-공", {}}, SearchCase{"Romanization", "annyeonghaseyo", {10}},
        SearchCase{"RomanizationAsPronounced", "gamsahamnida", {3}},
        SearchCase{"RomanizationSpelledLetterByLetter", "gamsahapnida", {}},
        SearchCase{"RomanizationWithSpaces", "gamsa hamnida", {3}},
        SearchCase{"RomanizationWithHyphen", "an-nyeong", {10}},
        SearchCase{"RomanizationAcrossAWordSpace", "eseosayong", {0}},
        SearchCase{"RomanizationIgnoresCase", "GamSa HamNiDa", {3}},
        SearchCase{"RomanizationFullWidth", "ｇａｍｓａ", {3}},
        SearchCase{"RomanizationAndItsPunctuation", "hamnida!", {3}},
        SearchCase{"PinyinAndRomanizationNotAcrossTheHyphen", "cihuigonghang", {}},
        SearchCase{"OnlyHyphensFindNothing", "--", {}}, SearchCase{"PinyinMustBeContiguous", "jihui", {}},
        SearchCase{"NoMatch", "火车", {}}, SearchCase{"NoMatchPinyin", "zzz", {}},
        SearchCase{"EmptyFindsNothing", "", {}}, SearchCase{"OnlySeparatorsFindNothing", " '  ", {}},
        SearchCase{"MalformedUtf8FindsNothing", "\xE6\x9C", {}}),
    [](const testing::TestParamInfo<SearchCase>& row) { return std::string(row.param.name); });

sorvanto::PhraseSearch shippedListSearch()
{
    std::ifstream in(SORVANTO_PHRASE_FILE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return sorvanto::PhraseSearch(sorvanto::parsePhraseList(text.str()));
}

TEST(Pinyin, ReadingsAsTypedForEveryCharacterOfTheList)
{
    using Readings = std::vector<std::string_view>;
    EXPECT_EQ(sorvanto::pinyinReadings(U'机'), Readings{"ji"});
    for (const auto& [c, reading] : std::vector<std::pair<char32_t, std::string_view>>{{U'行', "xing"},
                                                                                       {U'行', "hang"},
                                                                                       {U'长', "zhang"},
                                                                                       {U'长', "chang"},
                                                                                       {U'绿', "lv"},
                                                                                       {U'绿', "lu"}}) {
        const Readings all = sorvanto::pinyinReadings(c);
        EXPECT_NE(std::find(all.begin(), all.end(), reading), all.end()) << reading;
    }
    EXPECT_TRUE(sorvanto::pinyinReadings(U'A').empty());
    EXPECT_TRUE(sorvanto::pinyinReadings(U'龘').empty()); // not in the list: not in the table

    const sorvanto::PhraseSearch search = shippedListSearch();
    ASSERT_EQ(search.size(), 1131u);
    // 机场 stands in items 140, 141, 332, 373 and 862 (sound numbers); pinyin finds each of them.
    const std::vector<int> airport{139, 140, 331, 372, 861};
    EXPECT_EQ(search.find("机场"), airport);
    for (const char* typed : {"jichang", "jc"}) {
        const std::vector<int> found = search.find(typed);
        for (const int position : airport)
            EXPECT_NE(std::find(found.begin(), found.end(), position), found.end())
                << typed << " " << position;
    }
}

TEST(RomanizationSearch, FindsInTheListWhatTheHangulFinds)
{
    // Across the list's sentences, whatever stands around the words and however they are typed.
    const sorvanto::PhraseSearch search = shippedListSearch();
    const std::pair<const char*, const char*> words[] = {{"감사합니다", "gamsa-hamnida"},
                                                         {"안녕", "Annyeong"},
                                                         {"공항", "gonghang"},
                                                         {"얼마예요", "eolma yeyo"},
                                                         {"주세요", "juseyo"}};
    for (const auto& [hangul, typed] : words) {
        const std::vector<int> expected = search.find(hangul);
        EXPECT_GE(expected.size(), 3u) << hangul;
        EXPECT_EQ(search.find(typed), expected) << typed;
    }
}

} // namespace
