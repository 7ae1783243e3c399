#include "EspeakInput.h"

#include "EspeakHangulWord.h"

#include <cstddef>

namespace sorvanto {

namespace {

bool isAlternativeMark(char c)
{
    return c == '/' || c == ';' || c == '\\';
}

// Full-width ASCII (U+FF01..U+FF5E) as ASCII, and the no-break and ideographic spaces as a space; the
// rest is copied byte for byte.
std::string narrowed(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[at]);
        if (b0 == 0xEF && at + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[at + 1]);
            const auto b2 = static_cast<unsigned char>(text[at + 2]);
            const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out.push_back(static_cast<char>(code - 0xFEE0));
                at += 3;
                continue;
            }
        }
        if (b0 == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xA0) {
            out.push_back(' ');
            at += 2;
            continue;
        }
        if (text.substr(at, 3) == "\xE3\x80\x80") {
            out.push_back(' ');
            at += 3;
            continue;
        }
        out.push_back(text[at++]);
    }
    return out;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The Hangul syllable (U+AC00..U+D7A3) whose UTF-8 starts at `at`, or 0.
char32_t hangulSyllableAt(std::string_view text, std::size_t at)
{
    if (at + 2 >= text.size())
        return 0;
    const auto b0 = static_cast<unsigned char>(text[at]);
    const auto b1 = static_cast<unsigned char>(text[at + 1]);
    const auto b2 = static_cast<unsigned char>(text[at + 2]);
    if ((b0 & 0xF0u) != 0xE0u || (b1 & 0xC0u) != 0x80u || (b2 & 0xC0u) != 0x80u)
        return 0;
    const char32_t code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    return code >= 0xAC00 && code <= 0xD7A3 ? code : 0;
}

bool isClauseMark(char c)
{
    return c == '.' || c == ',' || c == '!' || c == '?';
}

// Whether espeak-ng takes the Hangul in text[begin, end) as a word of its own: a space or the text's
// start before it, and after it the text's end or a space, with or without punctuation that ends a
// clause in between. Anything else joined to it (a letter, a digit, a hyphen, a quote, punctuation
// with no space after it) makes espeak-ng read the two together.
bool standsAlone(std::string_view text, std::size_t begin, std::size_t end)
{
    if (begin > 0 && text[begin - 1] != ' ')
        return false;
    while (end < text.size() && isClauseMark(text[end]))
        ++end;
    return end == text.size() || text[end] == ' ';
}

// Whether the word ending at `end` runs into a vowel: only spaces, then a word whose first syllable
// starts with one (ㅇ).
bool runsIntoVowel(std::string_view text, std::size_t end)
{
    if (end >= text.size() || text[end] != ' ')
        return false;
    while (end < text.size() && text[end] == ' ')
        ++end;
    const char32_t next = hangulSyllableAt(text, end);
    return next != 0 && (next - 0xAC00) / (21 * 28) == 11;
}

// espeak-ng's dictionary says a few compounds spelled with a final ㅅ (사이시옷) from its own entries,
// not by its rules; a pronounced word never has that final, and such a word is left to espeak-ng.
bool hasFinalS(std::u32string_view word)
{
    for (const char32_t syllable : word) {
        if ((syllable - 0xAC00) % 28 == 19)
            return true;
    }
    return false;
}

// espeak-ng cuts up a word much longer than this by itself; such a word is left to it.
constexpr std::size_t kLongestWord = 20;

// Every word that espeak-ng would say wrong as Hangul, given as its phonemes instead: the whole word,
// as espeak-ng makes a word of anything joined to "[[...]]": a syllable given apart would be read as a
// word of its own.
std::string withPhonemesWhereMisread(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::u32string word;
        std::size_t end = at;
        while (const char32_t syllable = hangulSyllableAt(text, end)) {
            word.push_back(syllable);
            end += 3;
        }
        if (word.empty()) {
            out.push_back(text[at++]);
            continue;
        }
        const std::string corrected = standsAlone(text, at, end) && !hasFinalS(word) && word.size() <= kLongestWord
                                          ? correctedEspeakReading(word, runsIntoVowel(text, end))
                                          : std::string();
        if (!corrected.empty() && corrected != espeakReading(word))
            out.append("[[").append(corrected).append("]]");
        else
            out.append(text.substr(at, end - at));
        at = end;
    }
    return out;
}

} // namespace

std::string espeakInput(std::string_view pronounced)
{
    const std::string text = narrowed(pronounced);
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (!isAlternativeMark(text[at]) && !isSpace(text[at])) {
            out.push_back(text[at++]);
            continue;
        }
        // A run of spaces, with or without marks between alternatives in it.
        std::size_t end = at;
        bool mark = false;
        while (end < text.size() && (isAlternativeMark(text[end]) || isSpace(text[end])))
            mark = isAlternativeMark(text[end++]) || mark;
        if (!mark)
            out.push_back(' ');
        else if (!out.empty() && (out.back() == '.' || out.back() == '!' || out.back() == '?'))
            out.push_back(' '); // the sentence already ends there
        else
            out.append(". ");
        at = end;
    }
    // What trails the last word only adds a pause; a full stop among it stays.
    std::size_t keep = out.size();
    bool stop = false;
    while (keep > 0) {
        const char c = out[keep - 1];
        if (!(isSpace(c) || c == ',' || c == '.' || isAlternativeMark(c)))
            break;
        stop = stop || c == '.';
        --keep;
    }
    out.resize(keep);
    if (stop)
        out.push_back('.');
    // A mark at the very start leaves no sentence before it.
    std::size_t lead = 0;
    while (lead < out.size() && (isSpace(out[lead]) || out[lead] == '.'))
        ++lead;
    return withPhonemesWhereMisread(std::string_view(out).substr(lead));
}

} // namespace sorvanto
