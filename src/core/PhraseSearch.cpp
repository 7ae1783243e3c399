#include "core/PhraseSearch.h"

#include "core/Hangul.h"
#include "core/PhraseBook.h"
#include "core/Pinyin.h"
#include "core/Romanization.h"
#include "core/Utf8.h"

#include <algorithm>

namespace sorvanto {

namespace {

// Width and case folded: full-width ASCII to ASCII, the ideographic space to a space, A-Z to a-z.
char32_t fold(char32_t c)
{
    c = halfWidth(c);
    if (c >= U'A' && c <= U'Z')
        c += U'a' - U'A';
    return c;
}

std::u32string folded(std::string_view text)
{
    // A malformed byte is U+FFFD, which nothing typed matches.
    std::u32string out = decodeUtf8(text);
    std::transform(out.begin(), out.end(), out.begin(), fold);
    return out;
}

// C0 and C1 controls (line breaks and NUL among them), and the line and paragraph separators.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool isSeparator(char32_t c)
{
    return c == U' ' || c == U'\'';
}

std::u32string without(std::u32string text, std::u32string_view marks)
{
    std::erase_if(text, [marks](char32_t c) { return marks.find(c) != std::u32string_view::npos; });
    return text;
}

// Whether the first `letters` of a reading are its initial as typed in short: the first letter, or
// zh, ch or sh whole.
bool isInitial(std::string_view reading, std::size_t letters)
{
    return letters == 1 || (letters == 2 && (reading.starts_with("zh") || reading.starts_with("ch") ||
                                             reading.starts_with("sh")));
}

// The characters of the text that a match has to find room for: all but what the ways of matching
// skip between syllables.
std::size_t lettersOf(const std::u32string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char32_t c) { return !isSeparator(c) && c != U'-'; }));
}

// A small set of query positions, in the order they were reached.
void addPosition(std::vector<std::size_t>& positions, std::size_t p)
{
    if (std::find(positions.begin(), positions.end(), p) == positions.end())
        positions.push_back(p);
}

// Pinyin as typed with its tones, made plain as the readings are kept: a tone mark is dropped from its
// vowel, ü (also written u:) is v, and a tone number after a syllable (xie4, lü3, a neutral 5 or 0)
// is dropped.
std::u32string toneless(const std::u32string& text)
{
    // āáǎà ēéěè īíǐì ōóǒò ūúǔù üǖǘǚǜ, written as escapes: they are read, never drawn, and the window's
    // font is cut from what it draws.
    static constexpr std::u32string_view kMarked[] = {
        U"\u0101\u00E1\u01CE\u00E0", U"\u0113\u00E9\u011B\u00E8", U"\u012B\u00ED\u01D0\u00EC",
        U"\u014D\u00F3\u01D2\u00F2", U"\u016B\u00FA\u01D4\u00F9", U"\u00FC\u01D6\u01D8\u01DA\u01DC"};
    static constexpr char32_t kPlain[] = {U'a', U'e', U'i', U'o', U'u', U'v'};
    const auto isLetter = [](char32_t c) { return c >= U'a' && c <= U'z'; };
    const auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        for (std::size_t vowel = 0; vowel < std::size(kMarked); ++vowel)
            if (kMarked[vowel].find(c) != std::u32string_view::npos)
                c = kPlain[vowel];
        if (c == U'u' && i + 1 < text.size() && text[i + 1] == U':') {
            c = U'v';
            ++i;
        }
        const bool toneNumber = c <= U'5' && isDigit(c) && !out.empty() && isLetter(out.back()) &&
                                (i + 1 == text.size() || !isDigit(text[i + 1]));
        if (!toneNumber)
            out.push_back(c);
    }
    return out;
}

// Whether one edit at most (a character missing, extra or wrong, or two neighbours swapped) makes
// `query` stand somewhere in `text`: the edit distance of the query to the best substring, worked out
// row by row over the text, so it costs the product of the two lengths.
bool withinOneEdit(const std::u32string& query, const std::u32string& text)
{
    const std::size_t n = text.size();
    if (query.size() > n + 1)
        return false;
    // Rows i-2, i-1 and i of the table: the distance of the query's first i characters to the best
    // substring of the text ending before position j. A substring may start anywhere, so row 0 is 0.
    std::vector<std::size_t> older(n + 1, 0), previous(n + 1, 0), current(n + 1);
    for (std::size_t i = 1; i <= query.size(); ++i) {
        current[0] = i;
        std::size_t best = i;
        for (std::size_t j = 1; j <= n; ++j) {
            std::size_t d = std::min({previous[j] + 1, current[j - 1] + 1,
                                      previous[j - 1] + (query[i - 1] == text[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && query[i - 1] == text[j - 2] && query[i - 2] == text[j - 1])
                d = std::min(d, older[j - 2] + 1);
            current[j] = d;
            best = std::min(best, d);
        }
        if (best > 1)
            return false; // every way on only adds to it
        older.swap(previous);
        previous.swap(current);
    }
    return *std::min_element(previous.begin(), previous.end()) <= 1;
}

} // namespace

std::string cleanQuery(std::string_view query)
{
    std::string kept;
    kept.reserve(query.size());
    walkUtf8(query, [&](const Utf8Step& step, std::string_view bytes) {
        if (!step.valid || !isControl(step.character))
            kept.append(bytes);
    });
    std::string_view text = kept;
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string_view space :
             {std::string_view(" "), std::string_view("\u3000"), std::string_view("\xC2\xA0")}) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                cut = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                cut = true;
            }
        }
    }
    return std::string(text);
}

PhraseSearch::PhraseSearch(const PhraseBook& book)
{
    items_.reserve(static_cast<std::size_t>(book.size()));
    for (int row = 0; row < book.size(); ++row) {
        const PhraseHalves& halves = book.halves(row);
        Item item{folded(cleanQuery(book.text(row))),
                  folded(halves.chinese),
                  without(folded(halves.korean), U" "),
                  without(folded(book.romanization(row)), U" -"),
                  without(folded(romanizeConnectedSpeech(halves.korean)), U" -"),
                  {}};
        item.readings.reserve(item.chinese.size());
        std::size_t pinyinLetters = 0;
        for (const char32_t c : item.chinese) {
            item.readings.push_back(pinyinReadings(c));
            std::size_t longest = 1;
            for (const std::string_view reading : item.readings.back())
                longest = std::max(longest, reading.size());
            pinyinLetters += longest;
        }
        mostLetters_ = std::max({mostLetters_, item.text.size(), item.romanization.size(),
                                 item.connectedSpeech.size(), pinyinLetters});
        items_.push_back(std::move(item));
        fullPinyin_.push_back(fullPinyin(items_.back()));
    }
}

// The Chinese half spelled out in whole syllables, characters without a reading kept as they are. A
// character with several readings gives a spelling for each, up to a few spellings in all.
std::vector<std::u32string> PhraseSearch::fullPinyin(const Item& item)
{
    std::vector<std::u32string> spellings(1);
    for (std::size_t k = 0; k < item.chinese.size(); ++k) {
        if (!item.readings[k].empty())
            spellOnWith(spellings, item.readings[k]);
        else if (!isSeparator(item.chinese[k]))
            for (std::u32string& spelling : spellings)
                spelling.push_back(item.chinese[k]);
    }
    return spellings;
}

std::vector<int> PhraseSearch::find(std::string_view query) const
{
    const std::u32string text = folded(cleanQuery(query));
    std::vector<int> found;
    if (std::all_of(text.begin(), text.end(), isSeparator) || lettersOf(text) > mostLetters_)
        return found;
    const std::u32string korean = without(text, U" ");
    const std::u32string letters = without(text, U" -");
    const bool holdsHyphen = text.find(U'-') != std::u32string::npos;
    const std::u32string pinyin = toneless(text);
    const bool toned = pinyin != text;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if ((holdsHyphen && item.text.find(text) != std::u32string::npos) ||
            (!korean.empty() && item.korean.find(korean) != std::u32string::npos) ||
            matchesChinese(item, text) || (toned && matchesChinese(item, pinyin)) ||
            (!letters.empty() && (item.romanization.find(letters) != std::u32string::npos ||
                                  item.connectedSpeech.find(letters) != std::u32string::npos)))
            found.push_back(static_cast<int>(i));
    }
    return found;
}

std::vector<int> PhraseSearch::findClose(std::string_view query) const
{
    const std::u32string text = toneless(without(folded(cleanQuery(query)), U" -'"));
    std::vector<int> found;
    const bool latin =
        std::all_of(text.begin(), text.end(), [](char32_t c) { return c >= U'a' && c <= U'z'; });
    const bool hangul = std::all_of(text.begin(), text.end(), isHangulSyllable);
    if (text.size() < kCloseMatchLetters || text.size() > mostLetters_ + 1 || !(latin || hangul))
        return found;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const bool close = latin ? withinOneEdit(text, items_[i].romanization) ||
                                       withinOneEdit(text, items_[i].connectedSpeech) ||
                                       std::any_of(fullPinyin_[i].begin(), fullPinyin_[i].end(),
                                                   [&](const std::u32string& spelling) {
                                                       return withinOneEdit(text, spelling);
                                                   })
                                 : withinOneEdit(text, items_[i].korean);
        if (close)
            found.push_back(static_cast<int>(i));
    }
    return found;
}

int PhraseSearch::exactRow(std::string_view query) const
{
    const std::u32string text = folded(cleanQuery(query));
    if (text.empty())
        return -1;
    const auto named =
        std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return item.text == text; });
    return named == items_.end() ? -1 : static_cast<int>(named - items_.begin());
}

// Walks the Chinese half from every start, keeping the set of query positions reached so far: each
// character takes the same character from the query, or one of its readings whole or its initial. The
// character that takes the query's end may take any start of a reading, as the text is still being
// typed; in the middle a part of a syllable would let "jichang" run over 境常 (jing chang). Only the
// few positions reached are kept, never a mark for every position of the query, so a walk that fails
// at its first character costs the same however long the query is.
bool PhraseSearch::matchesChinese(const Item& item, const std::u32string& query)
{
    const std::size_t length = query.size();
    std::vector<std::size_t> reached, next;
    const auto skipSeparators = [&](std::vector<std::size_t>& positions) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            if (positions[i] < length && isSeparator(query[positions[i]]))
                addPosition(positions, positions[i] + 1);
    };
    for (std::size_t start = 0; start < item.chinese.size(); ++start) {
        reached.assign(1, 0);
        skipSeparators(reached);
        for (std::size_t k = start; k < item.chinese.size(); ++k) {
            next.clear();
            for (const std::size_t p : reached) {
                if (p == length)
                    continue;
                if (query[p] == item.chinese[k])
                    addPosition(next, p + 1);
                for (const std::string_view reading : item.readings[k]) {
                    for (std::size_t n = 1; n <= reading.size() && p + n <= length &&
                                            query[p + n - 1] == static_cast<char32_t>(reading[n - 1]);
                         ++n) {
                        if (n == reading.size() || isInitial(reading, n) || p + n == length)
                            addPosition(next, p + n);
                    }
                }
            }
            if (next.empty())
                break;
            skipSeparators(next);
            if (std::find(next.begin(), next.end(), length) != next.end())
                return true;
            reached.swap(next);
        }
    }
    return false;
}

} // namespace sorvanto
