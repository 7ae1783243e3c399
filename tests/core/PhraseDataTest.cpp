// Checks the shipped phrase file against every rule the list must keep. Each violation names the
// item's 1-based position (its sound number) and the rule, so a bad edit is found at once.

#include "core/PhraseList.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the phrase file into items in file order, so index i holds the item with sound number i +
// 1.
std::vector<std::string> loadItems()
{
    // Binary mode hands the bytes over unchanged, leaving line endings to parsePhraseList. A file
    // that can't be opened gives an empty list, which the size checks then report.
    std::ifstream in(SORVANTO_PHRASE_FILE, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return sorvanto::parsePhraseList(buffer.str());
}

// Decodes UTF-8; an invalid sequence becomes U+FFFD so it is reported as a bad character.
std::u32string decode(const std::string& s)
{
    return sorvanto::decodeUtf8(s);
}

// Covers the main block of Chinese characters and Extension A. Punctuation such as 、 lies outside
// both, so a half made of marks alone doesn't pass as Chinese.
bool isHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}
// Counts whole syllables and also single letters (jamo) such as ㅋ.
bool isHangul(char32_t c)
{
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}
bool isLatin(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
// Differs from U' ', so comparisons with an ordinary space don't see it and it is counted
// separately.
constexpr char32_t kNbsp = 0x00A0;

// The 1-based positions of the items that end in an ASCII comma. Adding, removing or moving a row
// shifts the positions after it, so these numbers must move along with the list.
const std::set<int>& commaItems()
{
    static const std::set<int> items = [] {
        std::set<int> s{3,   11,  42,  55,  114, 120, 122, 123, 131, 136,  137,  163,  176,  211, 280,
                        301, 385, 394, 423, 432, 448, 451, 453, 477, 550,  581,  614,  743,  805, 830,
                        849, 850, 877, 880, 961, 968, 978, 979, 988, 1031, 1032, 1046, 1047, 1068};
        // Both ends count in this run and the next: 183 to 195 adds 13 positions and 213 to 229
        // adds 17.
        for (int p = 183; p <= 195; ++p)
            s.insert(p);
        for (int p = 213; p <= 229; ++p)
            s.insert(p);
        return s;
    }();
    return items;
}

// Value of a Chinese numeral such as 五十万 or 一千; -1 when it is not one.
long long chineseNumber(const std::u32string& text)
{
    static const std::map<char32_t, int> digits{{U'零', 0}, {U'一', 1}, {U'二', 2}, {U'两', 2},
                                                {U'三', 3}, {U'四', 4}, {U'五', 5}, {U'六', 6},
                                                {U'七', 7}, {U'八', 8}, {U'九', 9}};
    static const std::map<char32_t, int> units{{U'十', 10}, {U'百', 100}, {U'千', 1000}};
    // total holds what 万 has closed, section the sum of units since then, and digit the last digit
    // not yet multiplied, with -1 for none. A digit overwrites the one before it, so in 二百零五 the 零
    // gives way to 五: 200 + 5 = 205.
    long long total = 0, section = 0, digit = -1;
    if (text.empty())
        return -1;
    for (char32_t c : text) {
        if (auto d = digits.find(c); d != digits.end()) {
            digit = d->second;
        } else if (auto u = units.find(c); u != units.end()) {
            // A unit with no digit before it counts once: 十五 is 1 * 10 + 5 = 15.
            section += (digit < 0 ? 1 : digit) * u->second;
            digit = -1;
        } else if (c == U'万') {
            // Multiplies everything gathered so far: in 五十万 section is 50, giving 500000, and in
            // 百万 it is 100, giving 1000000. The max keeps the -1 of "no digit" out of the sum.
            total += (section + std::max(digit, 0LL)) * 10000;
            section = 0;
            digit = -1;
            // A bare 万 has nothing before it to multiply and stands for 10000.
            if (total == 0)
                total = 10000;
        } else {
            return -1;
        }
    }
    // Adds what follows the last 万, including a final digit without a unit. For 零 all three parts
    // are 0, so zero stays distinct from the -1 of a failure.
    return total + section + std::max(digit, 0LL);
}

// Loads the list once for the whole suite. The tests read it through items() and must not change
// it, since they share one copy.
class PhraseData : public testing::Test {
protected:
    static void SetUpTestSuite() { items_ = new std::vector<std::string>(loadItems()); }
    static void TearDownTestSuite() { delete items_; }
    static const std::vector<std::string>& items() { return *items_; }

    // Takes a 1-based position, which must lie within the list because it is used to look up the
    // text. The failure is not fatal, so a loop goes on and reports later violations in the same
    // run.
    void violation(int position, const std::string& rule)
    {
        ADD_FAILURE() << "item " << position << " (" << items()[static_cast<std::size_t>(position - 1)]
                      << "): " << rule;
    }

    // Static because googletest makes a new fixture object for each test, and the suite's set-up
    // and tear-down are static functions too.
    static std::vector<std::string>* items_;
};

std::vector<std::string>* PhraseData::items_ = nullptr;

// The other tests name items by position, so a row too many or too few would put their numbers out
// of step.
TEST_F(PhraseData, HoldsExactly1131Items)
{
    ASSERT_EQ(items().size(), 1131u);
}

TEST_F(PhraseData, FixedRowsAreExact)
{
    const std::map<int, std::string> fixed{{1, "先生-미스터"},
                                           {3, "夫人、女士-사모님,"},
                                           {6, "您好!-안녕하세요!"},
                                           {22, "谢谢！-감사합니다！"},
                                           {61, "出入境常用语-출입국 상용어"},
                                           {140, "机场词汇-공항에서 사용하는 단어"},
                                           {447, "饭店种类-호텔 종류"},
                                           {1131, "百万-백만"}};
    // Stops the test before the loop can index past the end of a shorter list.
    ASSERT_EQ(items().size(), 1131u);
    for (const auto& [position, text] : fixed)
        EXPECT_EQ(items()[static_cast<std::size_t>(position - 1)], text) << "item " << position;
}

// Checks the characters of both halves. Where an item can't be split into two non-empty halves it
// goes on to the next item, since the later checks need both.
TEST_F(PhraseData, EveryItemHasTheChineseHyphenKoreanForm)
{
    for (std::size_t i = 0; i < items().size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        const std::u32string item = decode(items()[i]);
        // Lengths are in code points, not bytes, because the item has been decoded.
        if (item.size() < 3 || item.size() > 69)
            violation(p, "length " + std::to_string(item.size()) + " is outside 3 to 69 characters");
        if (std::count(item.begin(), item.end(), U'-') != 1) {
            violation(p, "needs exactly one hyphen-minus");
            continue;
        }
        const std::size_t hyphen = item.find(U'-');
        const std::u32string chinese = item.substr(0, hyphen), korean = item.substr(hyphen + 1);
        if (chinese.empty() || korean.empty()) {
            violation(p, "a half is empty");
            continue;
        }
        // Tests the ordinary space alone: some Chinese halves end in a no-break space, which the
        // next test checks by position.
        if (chinese.back() == U' ' || korean.front() == U' ')
            violation(p, "ordinary space next to the hyphen");
        if (std::any_of(chinese.begin(), chinese.end(), isHangul))
            violation(p, "Hangul in the Chinese half");
        if (std::none_of(chinese.begin(), chinese.end(), isHan))
            violation(p, "no Chinese character in the Chinese half");
        if (std::any_of(korean.begin(), korean.end(), isHan))
            violation(p, "Chinese character in the Korean half");
        if (std::any_of(korean.begin(), korean.end(), isLatin))
            violation(p, "Latin letter in the Korean half");
        if (std::none_of(korean.begin(), korean.end(), isHangul))
            violation(p, "no Hangul in the Korean half");
        // The ASCII range here runs from the space to the tilde, so a no-break space in the Korean
        // half is reported. Backslashes, commas and trailing spaces pass here and are left to the
        // next test.
        for (char32_t c : korean)
            if (!isHangul(c) && c != U'！' && !(c >= 0x20 && c <= 0x7E))
                violation(p, "character U+" + std::to_string(static_cast<unsigned>(c)) +
                                 " (decimal) is not Hangul, ASCII or the full-width exclamation mark");
        for (char32_t c : item)
            if (c < 0x20 || c == 0x7F || c == 0xFFFD)
                violation(p, "control character or invalid UTF-8");
    }
}

// Holds the exceptional characters to fixed positions: the listed items must have them, and the
// others must not.
TEST_F(PhraseData, SpecialCharactersStandOnlyWhereTheyBelong)
{
    const std::set<int> nbspSpaceNbsp{45, 395, 396, 410, 420, 444, 445};
    for (std::size_t i = 0; i < items().size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        const std::u32string item = decode(items()[i]);
        const std::size_t hyphen = item.find(U'-');
        const std::u32string chinese = item.substr(0, hyphen);
        const auto commas = std::count(item.begin(), item.end(), U',');
        if (commaItems().count(p)) {
            // With exactly one comma in the item and a comma as its last character, the two must
            // be the same one.
            if (commas != 1 || item.back() != U',')
                violation(p, "must end in an ASCII comma that ends its Korean half, and hold no other");
        } else if (commas != 0) {
            violation(p, "ASCII comma outside the items that end in one");
        }

        const auto nbsps = std::count(item.begin(), item.end(), kNbsp);
        const std::u32string tail3{kNbsp, U' ', kNbsp};
        if (nbspSpaceNbsp.count(p)) {
            // The size is tested before substr, as size() - 3 would wrap round on a shorter half.
            // Counting over the whole item also rules out a no-break space in the Korean half.
            if (nbsps != 2 || chinese.size() < 3 || chinese.substr(chinese.size() - 3) != tail3)
                violation(p, "Chinese half must end in no-break space, space, no-break space");
        } else if (p == 401) {
            if (nbsps != 1 || chinese.back() != kNbsp || chinese[chinese.size() - 2] == U' ')
                violation(p, "Chinese half must end in a single no-break space");
        } else if (nbsps != 0) {
            violation(p, "no-break space outside the items that hold one");
        }

        // Counts ordinary spaces at the end. In an item of 20 characters whose last two are
        // spaces, the last other character is at 17, so 20 - 18 = 2.
        const std::size_t trailing = item.size() - (item.find_last_not_of(U' ') + 1);
        if (p == 446 ? trailing != 2 : trailing != 0)
            violation(p, p == 446 ? "must end in exactly two spaces" : "trailing space");
        if (item.front() == U' ' || item.front() == kNbsp)
            violation(p, "leading space");

        const auto backslashes = std::count(item.begin(), item.end(), U'\\');
        // In item 13 the backslash parts two Korean alternatives, so it has to come after the
        // hyphen.
        if (p == 13 ? (backslashes != 1 || item.find(U'\\') < hyphen) : backslashes != 0)
            violation(p, p == 13 ? "Korean half must hold one backslash" : "backslash");
    }
}

// Groups positions by whole item and by Chinese half, then compares the number of pairs with the
// expected totals. A new accidental repeat changes a total or breaks the limit of two.
TEST_F(PhraseData, RepeatsAreExactlyTheIntendedOnes)
{
    std::map<std::string, std::vector<int>> byItem, byChinese;
    for (std::size_t i = 0; i < items().size(); ++i) {
        const std::string& item = items()[i];
        byItem[item].push_back(static_cast<int>(i) + 1);
        // Searching bytes is enough here, because an ASCII hyphen can't occur inside a multi-byte
        // UTF-8 character.
        byChinese[item.substr(0, item.find('-'))].push_back(static_cast<int>(i) + 1);
    }
    int exactPairs = 0, chinesePairs = 0;
    for (const auto& [item, positions] : byItem) {
        if (positions.size() > 2)
            violation(positions[0], "occurs more than twice");
        exactPairs += positions.size() == 2;
    }
    for (const auto& [chinese, positions] : byChinese) {
        if (positions.size() < 2)
            continue;
        // The set merges equal texts: a pair repeated word for word leaves one entry and isn't
        // counted below, while two different Korean halves leave two.
        const std::set<std::string> texts = [&] {
            std::set<std::string> s;
            for (int p : positions)
                s.insert(items()[static_cast<std::size_t>(p - 1)]);
            return s;
        }();
        if (positions.size() > 2)
            violation(positions[0], "Chinese half occurs more than twice");
        chinesePairs += texts.size() == 2;
    }
    EXPECT_EQ(exactPairs, 5) << "items repeated word for word";
    EXPECT_EQ(chinesePairs, 6) << "Chinese halves repeated with different Korean";
}

// Reads the last 33 items as numbers, which may repeat but not fall.
TEST_F(PhraseData, NumbersCountFromZeroToOneMillion)
{
    ASSERT_EQ(items().size(), 1131u);
    long long previous = -1;
    for (int p = 1099; p <= 1131; ++p) {
        const std::u32string item = decode(items()[static_cast<std::size_t>(p - 1)]);
        const long long value = chineseNumber(item.substr(0, item.find(U'-')));
        if (value < 0)
            violation(p, "the Chinese half is not a number");
        else if (value < previous)
            violation(p, "numbers must not go down");
        if (p == 1099 && value != 0)
            violation(p, "the numbers start at zero");
        if (p == 1131 && value != 1000000)
            violation(p, "the numbers end at one million");
        // Keeps the highest value so far, so a half that gives -1 or a number that drops doesn't
        // lower the bar for the items after it.
        previous = std::max(previous, value);
    }
}

} // namespace
