/*
 * Cuts a phrase item into its Chinese and Korean halves and tidies them for use outside the list.
 * displayHalves builds on splitPhrase and then trims, while koreanAsWritten works alone on a
 * Korean text, swapping marks from one table. The trimming helper returns a view into the text it
 * is given, so that text must outlive it; the public functions return copies.
 */
#include "core/PhraseHalves.h"

#include <algorithm>

namespace sorvanto {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Cuts spaces and no-break spaces from both ends.
std::string_view trimSpaces(std::string_view text)
{
    // Goes round until a pass cuts nothing, because the two kinds of space can alternate at an
    // end.
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string_view pad : {std::string_view(" "), kNoBreakSpace}) {
            if (text.starts_with(pad)) {
                text.remove_prefix(pad.size());
                cut = true;
            }
            if (text.ends_with(pad)) {
                text.remove_suffix(pad.size());
                cut = true;
            }
        }
    }
    return text;
}

// The full-width marks of Chinese text and the ASCII marks Korean writes in their place.
struct MarkAsWritten {
    std::string_view fullWidth;
    char ascii;
};
constexpr MarkAsWritten kKoreanMarks[] = {
    {"\uFF01", '!'}, // ！
    {"\uFF1F", '?'}, // ？
    {"\uFF0C", ','}, // ，
    {"\u3002", '.'}, // 。
    {"\uFF1A", ':'}, // ：
};

const MarkAsWritten* markAt(std::string_view text)
{
    for (const MarkAsWritten& mark : kKoreanMarks)
        if (text.starts_with(mark.fullWidth))
            return &mark;
    return nullptr;
}

// Whether a mark is written straight before `rest`: at the end, before a space or before another mark.
bool endsAWord(std::string_view rest)
{
    static constexpr std::string_view kClosing = " \t!?,.:;)]}\"'";
    return rest.empty() || kClosing.find(rest.front()) != std::string_view::npos || markAt(rest) != nullptr;
}

} // namespace

PhraseHalves splitPhrase(std::string_view item)
{
    // The first hyphen decides, so any later one stays in the Korean half.
    const std::size_t hyphen = item.find('-');
    if (hyphen == std::string_view::npos)
        return {std::string(item), {}};
    return {std::string(item.substr(0, hyphen)), std::string(item.substr(hyphen + 1))};
}

PhraseHalves displayHalves(std::string_view item)
{
    const PhraseHalves stored = splitPhrase(item);
    std::string_view korean = trimSpaces(stored.korean);
    // Only one comma goes; the second trim takes spaces that stood before it, so "네 , " ends as
    // "네".
    if (korean.ends_with(','))
        korean = trimSpaces(korean.substr(0, korean.size() - 1));
    PhraseHalves shown{std::string(trimSpaces(stored.chinese)), std::string(korean)};
    std::replace(shown.korean.begin(), shown.korean.end(), '\\', '/');
    return shown;
}

std::string koreanAsWritten(std::string_view korean)
{
    std::string written;
    written.reserve(korean.size());
    while (!korean.empty()) {
        const MarkAsWritten* mark = markAt(korean);
        if (!mark) {
            // Copying single bytes keeps UTF-8 whole: a mark starts with a lead byte, so it can't
            // match inside another character.
            written.push_back(korean.front());
            korean.remove_prefix(1);
            continue;
        }
        korean.remove_prefix(mark->fullWidth.size());
        written.push_back(mark->ascii);
        // "네！네" becomes "네! 네", but "네？！" becomes "네?!" since another mark follows.
        if (!endsAWord(korean))
            written.push_back(' ');
    }
    return written;
}

} // namespace sorvanto
