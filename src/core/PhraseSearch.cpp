#include "core/PhraseSearch.h"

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
    }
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
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if ((holdsHyphen && item.text.find(text) != std::u32string::npos) ||
            (!korean.empty() && item.korean.find(korean) != std::u32string::npos) ||
            matchesChinese(item, text) ||
            (!letters.empty() && (item.romanization.find(letters) != std::u32string::npos ||
                                  item.connectedSpeech.find(letters) != std::u32string::npos)))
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
