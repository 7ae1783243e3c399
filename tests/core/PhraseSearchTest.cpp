// The search: which items a typed text finds, as a table over a few items that hold what the matcher
// must get right, and the same rules over the shipped list.

#include "core/PhraseSearch.h"
#include "core/PhraseBook.h"
#include "core/Pinyin.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    "听不懂。-못 알아듣겠어요.",                 // 11 a sound carried over a word space
    "百货商店-백화점",                           // 12 a noun whose ㄱ + ㅎ is written kh
};

// One row of the table: a typed text and the exact answer wanted. The name becomes the end of the
// test's name, so googletest needs it unique and made of letters, digits or underscores.
struct SearchCase {
    const char* name;
    const char* query;
    // Positions in kItems, lowest first. The whole vector is compared, so a missing, extra,
    // repeated or reordered position fails; an empty one means the text must find nothing.
    std::vector<int> found;
};

// Holds no state of its own: the row comes in through GetParam, and each row runs as a test by
// itself.
class Search : public testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheItemsThatHoldTheText)
{
    const SearchCase& c = GetParam();
    // Built anew for each case from the small list, so no case can lean on what an earlier query
    // left behind.
    const sorvanto::PhraseSearch search(sorvanto::PhraseBook{kItems});
    EXPECT_EQ(search.find(c.query), c.found) << "query \"" << c.query << "\"";
}

// Pinyin may be whole syllables, initials or a mix, but a syllable cut short counts only where the
// text ends: rujin finds item 9 as ru and the start of jing, while jinchang finds nothing because
// jin is cut before chang. An apostrophe holds syllables apart, so xi'an leaves out 先, which xian
// finds too. Sounds do not run from one half into the other: cihuigonghang finds nothing, though
// 词汇-공 as written crosses the hyphen. The malformed query is the first two bytes of 机, which must
// not match inside that character.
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
        SearchCase{"NoBreakSpaceAtTheEndIgnored", "有\xC2\xA0", {2, 8}},
        SearchCase{"PartOfARowAcrossTheHyphen", "词汇-공", {0}},
        SearchCase{"Romanization", "annyeonghaseyo", {10}},
        SearchCase{"RomanizationAsPronounced", "gamsahamnida", {3}},
        SearchCase{"RomanizationSpelledLetterByLetter", "gamsahapnida", {}},
        SearchCase{"RomanizationWithSpaces", "gamsa hamnida", {3}},
        SearchCase{"RomanizationWithHyphen", "an-nyeong", {10}},
        SearchCase{"RomanizationAcrossAWordSpace", "eseosayong", {0}},
        SearchCase{"RomanizationWordByWord", "mot aradeut", {11}},
        SearchCase{"RomanizationAsSaidInOneBreath", "mo daradeut", {11}},
        SearchCase{"RomanizationOfANounWithH", "baekhwajeom", {12}},
        SearchCase{"RomanizationOfANounAsSaid", "baekwajeom", {12}},
        SearchCase{"RomanizationIgnoresCase", "GamSa HamNiDa", {3}},
        SearchCase{"RomanizationFullWidth", "ｇａｍｓａ", {3}},
        SearchCase{"RomanizationAndItsPunctuation", "hamnida!", {3}},
        SearchCase{"PinyinAndRomanizationNotAcrossTheHyphen", "cihuigonghang", {}},
        SearchCase{"OnlyHyphensFindNothing", "--", {}}, SearchCase{"PinyinMustBeContiguous", "jihui", {}},
        SearchCase{"NoMatch", "火车", {}}, SearchCase{"NoMatchPinyin", "zzz", {}},
        SearchCase{"EmptyFindsNothing", "", {}}, SearchCase{"OnlySeparatorsFindNothing", " '  ", {}},
        SearchCase{"MalformedUtf8FindsNothing", "\xE6\x9C", {}}, SearchCase{"ToneMarks", "xièxie", {3}},
        SearchCase{"ToneMarksWithSpace", "nín hǎo", {10}}, SearchCase{"ToneNumbers", "xie4xie", {3}},
        SearchCase{"ToneNumbersNeutral", "xie4xie5", {3}},
        SearchCase{"ToneNumbersWithSpaces", "yin2 hang2", {1}},
        SearchCase{"UmlautWithToneMark", "lǜcha", {4}}, SearchCase{"UmlautAsUColon", "lu:4cha2", {4}},
        SearchCase{"ToneNumberInitials", "j1c3", {0, 9}},
        SearchCase{"DigitsAfterLatinStillFoundAsTyped", "ATM", {2}}),
    [](const testing::TestParamInfo<SearchCase>& row) { return std::string(row.param.name); });

// Builds a new search over the whole list on each call, so a test that runs many queries makes it
// once and keeps it.
sorvanto::PhraseSearch shippedListSearch()
{
    return sorvanto::PhraseSearch(sorvanto::PhraseBook::shipped());
}

TEST(Pinyin, ReadingsAsTypedForEveryCharacterOfTheList)
{
    using Readings = std::vector<std::string_view>;
    EXPECT_EQ(sorvanto::pinyinReadings(U'机'), Readings{"ji"});
    // Only the presence of each reading is asked, so the table may hold them in any order. 绿 must
    // answer to both lv and lu, the two ways of typing ü that the small list tries with lvcha and
    // lucha.
    for (const auto& [c, reading] : std::vector<std::pair<char32_t, std::string_view>>{{U'行', "xing"},
                                                                                       {U'行', "hang"},
                                                                                       {U'长', "zhang"},
                                                                                       {U'长', "chang"},
                                                                                       {U'绿', "lv"},
                                                                                       {U'绿', "lu"}}) {
        const Readings all = sorvanto::pinyinReadings(c);
        EXPECT_NE(std::find(all.begin(), all.end(), reading), all.end()) << reading;
    }
    // A character without a reading gives an empty vector, not an error; the loop that spells out
    // whole rows in the LongQuery test relies on this to copy such characters as they are.
    EXPECT_TRUE(sorvanto::pinyinReadings(U'A').empty());
    EXPECT_TRUE(sorvanto::pinyinReadings(U'龘').empty()); // not in the list: not in the table

    const sorvanto::PhraseSearch search = shippedListSearch();
    // The positions below belong to a list of this length, so a list that has grown or shrunk
    // stops the test here instead of failing on each position.
    ASSERT_EQ(search.size(), 1131u);
    // 机场 stands in items 140, 141, 332, 373 and 862 (sound numbers); pinyin finds each of them.
    const std::vector<int> airport{139, 140, 331, 372, 861};
    EXPECT_EQ(search.find("机场"), airport);
    // Only membership is asked of pinyin, since it can fit more rows than the characters do: in
    // the small list jc finds 境常 as well as 机场.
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
    // The typed forms vary a hyphen, a capital and a space, which the search must look past:
    // gamsa-hamnida has to give the very rows that 감사합니다 gives.
    const std::pair<const char*, const char*> words[] = {{"감사합니다", "gamsa-hamnida"},
                                                         {"안녕", "Annyeong"},
                                                         {"공항", "gonghang"},
                                                         {"얼마예요", "eolma yeyo"},
                                                         {"주세요", "juseyo"}};
    for (const auto& [hangul, typed] : words) {
        const std::vector<int> expected = search.find(hangul);
        // Without a lower bound two empty answers would be equal, and the comparison below would
        // pass on nothing.
        EXPECT_GE(expected.size(), 3u) << hangul;
        EXPECT_EQ(search.find(typed), expected) << typed;
    }
}

// What the find bar is handed when text is pasted into it: line breaks, a NUL, spaces around it.
struct CleanCase {
    const char* name;
    // A std::string, because a const char* would end at the first NUL: with the s suffix the
    // literal keeps its full length and the NUL reaches cleanQuery.
    std::string typed;
    std::string cleaned;
};

class CleanQuery : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanQuery, DropsControlsAndTheSpacesAtEitherEnd)
{
    EXPECT_EQ(sorvanto::cleanQuery(GetParam().typed), GetParam().cleaned);
}

using namespace std::string_literals;

// Controls have to go before the ends are trimmed: in 机场, space, line feed, space, taking out the
// line feed leaves two bare spaces, and trimming only beforehand would have kept one. Characters
// are judged whole, not byte by byte, since U+0085 is written C2 85 and the byte 85 also stands
// inside other characters. Spaces within the text stay, as stored rows can hold them, and
// malformed bytes pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanQuery,
    testing::Values(
        CleanCase{"LineFeed", "机场\n", "机场"}, CleanCase{"CarriageReturnLineFeed", "机场\r\n", "机场"},
        CleanCase{"LeadingNul", "\0机场"s, "机场"}, CleanCase{"NulInside", "机\0场"s, "机场"},
        CleanCase{"TabAndDelete", "\t공항\x7F", "공항"},
        CleanCase{"C1ControlAndLineSeparator", "\xC2\x85机场\u2028", "机场"},
        CleanCase{"SpacesAtBothEnds", "  공항 ", "공항"},
        CleanCase{"IdeographicAndNoBreakSpaces", "\u3000机场\xC2\xA0", "机场"},
        CleanCase{"SpacesLeftBareByALineBreak", "机场 \n ", "机场"},
        CleanCase{"SpacesInsideKept", "gamsa hamnida", "gamsa hamnida"},
        CleanCase{"NoBreakSpacesInsideKept", "有\xC2\xA0 \xC2\xA0-있어요", "有\xC2\xA0 \xC2\xA0-있어요"},
        CleanCase{"MalformedBytesKept", "\xE6\x9C\n", "\xE6\x9C"}, CleanCase{"OnlyControls", "\r\n\0"s, ""}),
    [](const testing::TestParamInfo<CleanCase>& row) { return std::string(row.param.name); });

TEST(CleanedSearch, FindsWhatTheCleanTextFinds)
{
    const sorvanto::PhraseSearch search = shippedListSearch();
    // The clean text sets the answer for the loop below. The count of five, the same rows the
    // Pinyin test lists, keeps an empty answer from being matched by another empty one.
    const std::vector<int> airport = search.find("机场");
    ASSERT_EQ(airport.size(), 5u);
    // These go to find as they are, without a call to cleanQuery, so find must cope with uncleaned
    // text by itself.
    for (const std::string& typed : {"机场\n"s, "机场\r\n"s, "\0机场"s, " 机场 "s})
        EXPECT_EQ(search.find(typed), airport) << typed;
    // Spaces around and inside Korean are ignored as they are in pinyin.
    const std::vector<int> gonghang = search.find("공항");
    ASSERT_GE(gonghang.size(), 5u);
    for (const std::string& typed : {"공항 "s, " 공항"s, "공 항"s, "공항\n"s})
        EXPECT_EQ(search.find(typed), gonghang) << typed;
    EXPECT_EQ(search.find("공항에서사용하는"), (std::vector<int>{139})); // across a word space
}

// A row copied from the list (Ctrl+C copies it as stored) and pasted back.
struct PastedCase {
    const char* name;
    std::string pasted;
    // -1 when the text is no whole row; a row that stands twice is named by its first copy.
    int exact;               // exactRow
    // Only the rows listed are looked for, so an empty vector asks nothing of find.
    std::vector<int> within; // rows find must give, among others
};

class PastedRow : public testing::TestWithParam<PastedCase> {};

TEST_P(PastedRow, FindsTheRowItNamesAndEveryRowThatHoldsIt)
{
    // Static, so the cases run in one process share one search over the full list instead of each
    // building its own.
    static const sorvanto::PhraseSearch search = shippedListSearch();
    const PastedCase& c = GetParam();
    EXPECT_EQ(search.exactRow(c.pasted), c.exact);
    const std::vector<int> found = search.find(c.pasted);
    for (const int row : c.within)
        EXPECT_NE(std::find(found.begin(), found.end(), row), found.end()) << "row " << row;
}

// exactRow and find part ways at 词汇-공항: row 139 holds it, so find gives that row, yet it is no row
// by itself and exactRow gives -1. In 谢谢！-안녕 the two halves do not belong together, and exactRow
// must not settle for a match on one of them. A line break or spaces after the text do not stop an
// exact match.
INSTANTIATE_TEST_SUITE_P(
    Cases, PastedRow,
    testing::Values(
        PastedCase{"AWholeRow", "谢谢！-감사합니다！", 21, {21}},
        PastedCase{"WithALineBreakAfterIt", "先生-미스터\r\n", 0, {0}},
        PastedCase{"NoBreakSpacesBeforeTheHyphen",
                   "有会说中文的人吗？\xC2\xA0 \xC2\xA0-중국어 하시는 분 있어요?",
                   44,
                   {44}},
        PastedCase{"TwoSpacesAtItsEnd", "我把东西落在房间里了。-방에 물건을 두고 나왔어요.  ", 445, {445}},
        PastedCase{"AFinalComma", "夫人、女士-사모님,", 2, {2}},
        PastedCase{"APartAcrossTheHyphen", "词汇-공항", -1, {139}},
        PastedCase{"NotARow", "谢谢！-안녕", -1, {}}),
    [](const testing::TestParamInfo<PastedCase>& row) { return std::string(row.param.name); });

TEST(PastedRow, TheRowOfTheSurnameFindsItself)
{
    // 姓-성: neither half alone is matched across the hyphen, the whole row is.
    const sorvanto::PhraseSearch search = shippedListSearch();
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    int surname = -1;
    // The row is found by its text, not by a fixed number. The loop keeps the last match while
    // exactRow names the first, so the checks below also need this row to stand only once.
    for (int row = 0; row < book.size(); ++row)
        if (book.text(row) == "姓-성")
            surname = row;
    ASSERT_GE(surname, 0);
    EXPECT_EQ(search.exactRow("姓-성"), surname);
    EXPECT_EQ(search.find("姓-성"), (std::vector<int>{surname}));
}

TEST(PastedRow, EachRowOfTheListFindsItselfFirst)
{
    // A repeated item names its first copy and finds both.
    const sorvanto::PhraseSearch search = shippedListSearch();
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    for (int row = 0; row < book.size(); ++row) {
        const int exact = search.exactRow(book.text(row));
        // ASSERT ends the test at the first row that fails, and keeps a -1 from reaching book.text
        // below.
        ASSERT_GE(exact, 0) << "row " << row;
        // The first copy can't stand after the row itself; the equal text checked next shows that
        // it is a copy and not just some earlier row.
        ASSERT_LE(exact, row);
        ASSERT_EQ(book.text(exact), book.text(row));
        const std::vector<int> found = search.find(book.text(row));
        ASSERT_NE(std::find(found.begin(), found.end(), row), found.end()) << "row " << row;
    }
}

TEST(LongQuery, NoItemIsLostToTheLengthLimit)
{
    // The longest ways of typing each row, the full pinyin of its Chinese half and its romanization,
    // still find it: the limit stands above anything that can match.
    const sorvanto::PhraseSearch search = shippedListSearch();
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    for (int row = 0; row < book.size(); ++row) {
        std::string pinyin;
        const std::string& chinese = book.halves(row).chinese;
        // The offset moves by each character's length in bytes, so it stands at the start of a
        // character each time; moving by single bytes would ask for the readings of fragments.
        for (std::size_t at = 0; at < chinese.size();) {
            const sorvanto::Utf8Step step = sorvanto::stepUtf8(chinese, at);
            const std::vector<std::string_view> readings = sorvanto::pinyinReadings(step.character);
            // Where the longest readings tie, as zhang and chang do for 长, max_element takes the
            // first, and only the length matters here. With no readings, as for the Latin letter
            // A, it returns end and the character's own bytes are added instead.
            const auto longest = std::max_element(readings.begin(), readings.end(),
                                                  [](auto a, auto b) { return a.size() < b.size(); });
            if (longest != readings.end())
                pinyin += *longest;
            else
                pinyin += chinese.substr(at, step.length);
            at += step.length;
        }
        // The romanization goes in just as the book gives it, with whatever spaces and punctuation
        // it holds, which adds to the length the limit must allow.
        for (const std::string& typed : {pinyin, book.romanization(row)}) {
            const std::vector<int> found = search.find(typed);
            ASSERT_NE(std::find(found.begin(), found.end(), row), found.end())
                << "row " << row << ": " << typed;
        }
    }
}

TEST(LongQuery, LongerThanAnythingThatCanMatchFindsNothing)
{
    const sorvanto::PhraseSearch search = shippedListSearch();
    // Each of these starts with text that is found; what follows makes it too long to be.
    for (const std::string& typed : {std::string(10000, 'a'), "机场" + std::string(3000, 'x'),
                                     "jichang" + std::string(500, 'g'), "공항" + std::string(400, 'x')})
        EXPECT_TRUE(search.find(typed).empty()) << typed.size();
    // The limit has to count what is left after cleaning: 307 bytes come down to the 7 of jichang.
    EXPECT_EQ(search.find("jichang" + std::string(300, ' ')), search.find("jichang")); // spaces cleaned off
}

// One row for findClose. The answer is compared whole, as in SearchCase, so an item more than one
// slip away must stay out of it.
struct CloseCase {
    const char* name;
    const char* query;
    std::vector<int> found;
};

class CloseSearch : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseSearch, FindsWhatOneSlipAwayStands)
{
    const CloseCase& c = GetParam();
    const sorvanto::PhraseSearch search(sorvanto::PhraseBook{kItems});
    EXPECT_EQ(search.findClose(c.query), c.found) << "query \"" << c.query << "\"";
}

// One slip is a letter missing, extra or wrong, or two neighbours swapped: gamsahamndia swaps i
// and d and still finds item 3, while gamsahmnda lacks both an a and an i and finds nothing. In
// Hangul one wrong syllable is one slip. Tone digits do not count, so xiexxie4 has only its extra
// x. Four letters are too few, and neither initials nor a mix of scripts is compared this way.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseSearch,
    testing::Values(
        CloseCase{"LetterMissing", "gamsahamnda", {3}}, CloseCase{"LetterExtra", "gamsahammnida", {3}},
        CloseCase{"LetterWrong", "gamsahemnida", {3}},
        CloseCase{"NeighboursSwappedAtTheEnd", "gamsahamndia", {3}},
        CloseCase{"Swapped", "gmasahamnida", {3}}, CloseCase{"InsideTheRomanization", "annyonghaseyo", {10}},
        CloseCase{"FullPinyin", "yinhnag", {1}}, CloseCase{"FullPinyinOtherReading", "changchen", {5}},
        CloseCase{"PinyinWithToneAndSlip", "xiexxie4", {3}},
        CloseCase{"HangulSyllableWrong", "감사핣니다", {3}},
        CloseCase{"TwoSlipsAreTooMany", "gamsahmnda", {}}, CloseCase{"FourLettersTooFew", "jicn", {}},
        CloseCase{"MixedScriptsNot", "机场cihu", {}}, CloseCase{"InitialsAreNotFullPinyin", "jcchyy", {}},
        CloseCase{"LongerThanAnyItem",
                  "gamsahamnidagamsahamnidagamsahamnidagamsahamnidagamsahamnidagamsahamnida",
                  {}}),
    [](const testing::TestParamInfo<CloseCase>& row) { return std::string(row.param.name); });

TEST(CloseSearch, EveryRowIsCloseToItsRomanizationWithALetterDropped)
{
    // A slip anywhere in a word, over the whole list: the row it came from is always among the close
    // matches.
    const sorvanto::PhraseSearch search = shippedListSearch();
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    // A sample: the first row and each seventh one after it.
    for (int row = 0; row < book.size(); row += 7) {
        std::string typed = book.romanization(row);
        // Whatever is not a lowercase letter goes first, so that the character dropped below is a
        // letter and not a space or a hyphen, which the search ignores anyway.
        std::erase_if(typed, [](char c) { return c < 'a' || c > 'z'; });
        // At least five letters must be left once one is dropped; the table above has four as too
        // few.
        if (typed.size() < 6)
            continue;
        // Drops the middle letter: of the twelve in gamsahamnida it takes the one at index 6,
        // which leaves gamsahmnida.
        typed.erase(typed.size() / 2, 1);
        const std::vector<int> found = search.findClose(typed);
        ASSERT_NE(std::find(found.begin(), found.end(), row), found.end()) << "row " << row << ": " << typed;
    }
}

} // namespace
