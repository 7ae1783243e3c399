#include "core/PhraseSearch.h"

#include "core/PhraseHalves.h"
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
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // A malformed byte is U+FFFD, which nothing typed matches.
        const Utf8Step step = stepUtf8(text, at);
        out.push_back(fold(step.valid ? step.character : U'\uFFFD'));
        at += step.length;
    }
    return out;
}

bool isSeparator(char32_t c)
{
    return c == U' ' || c == U'\'';
}

// The text as the romanization is matched: what a user may type between syllables or not, as they
// like, left out.
std::u32string withoutSpacesAndHyphens(std::u32string text)
{
    std::erase_if(text, [](char32_t c) { return c == U' ' || c == U'-'; });
    return text;
}

// Whether the first `letters` of a reading are its initial as typed in short: the first letter, or
// zh, ch or sh whole.
bool isInitial(std::string_view reading, std::size_t letters)
{
    return letters == 1 || (letters == 2 && (reading.starts_with("zh") || reading.starts_with("ch") ||
                                             reading.starts_with("sh")));
}

} // namespace

PhraseSearch::PhraseSearch(const std::vector<std::string>& items)
{
    items_.reserve(items.size());
    for (const std::string& text : items) {
        const PhraseHalves halves = splitPhrase(text);
        Item item{folded(halves.chinese),
                  folded(halves.korean),
                  withoutSpacesAndHyphens(folded(romanizeKorean(displayHalves(text).korean))),
                  {}};
        item.readings.reserve(item.chinese.size());
        for (const char32_t c : item.chinese)
            item.readings.push_back(pinyinReadings(c));
        items_.push_back(std::move(item));
    }
}

std::vector<int> PhraseSearch::find(std::string_view query) const
{
    const std::u32string text = folded(query);
    const std::u32string letters = withoutSpacesAndHyphens(text);
    std::vector<int> found;
    if (std::all_of(text.begin(), text.end(), isSeparator))
        return found;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.korean.find(text) != std::u32string::npos || matchesChinese(item, text) ||
            (!letters.empty() && item.romanization.find(letters) != std::u32string::npos))
            found.push_back(static_cast<int>(i));
    }
    return found;
}

// Walks the Chinese half from every start, keeping the set of query positions reached so far: each
// character takes the same character from the query, or one of its readings whole or its initial. The
// character that takes the query's end may take any start of a reading, as the text is still being
// typed; in the middle a part of a syllable would let "jichang" run over 境常 (jing chang).
bool PhraseSearch::matchesChinese(const Item& item, const std::u32string& query)
{
    const std::size_t length = query.size();
    std::vector<char> reached(length + 1), next(length + 1);
    const auto skipSeparators = [&](std::vector<char>& positions) {
        for (std::size_t p = 0; p < length; ++p)
            if (positions[p] && isSeparator(query[p]))
                positions[p + 1] = 1;
    };
    for (std::size_t start = 0; start < item.chinese.size(); ++start) {
        std::fill(reached.begin(), reached.end(), 0);
        reached[0] = 1;
        skipSeparators(reached);
        for (std::size_t k = start; k < item.chinese.size(); ++k) {
            std::fill(next.begin(), next.end(), 0);
            bool any = false;
            for (std::size_t p = 0; p < length; ++p) {
                if (!reached[p])
                    continue;
                if (query[p] == item.chinese[k]) {
                    next[p + 1] = 1;
                    any = true;
                }
                for (const std::string_view reading : item.readings[k]) {
                    for (std::size_t n = 1; n <= reading.size() && p + n <= length &&
                                            query[p + n - 1] == static_cast<char32_t>(reading[n - 1]);
                         ++n) {
                        if (n == reading.size() || isInitial(reading, n) || p + n == length) {
                            next[p + n] = 1;
                            any = true;
                        }
                    }
                }
            }
            if (!any)
                break;
            skipSeparators(next);
            if (next[length])
                return true;
            reached.swap(next);
        }
    }
    return false;
}

} // namespace sorvanto
