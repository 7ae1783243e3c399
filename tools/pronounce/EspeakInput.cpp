#include "EspeakInput.h"

#include "EspeakHangulWord.h"

#include "core/Hangul.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace sorvanto {

namespace {

bool isAlternativeMark(char c)
{
    return c == '/' || c == ';' || c == '\\';
}

// Full-width ASCII as ASCII, and the no-break and ideographic spaces as a space; the rest is copied
// byte for byte.
std::string narrowed(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    walkUtf8(text, [&](const Utf8Step& step, std::string_view bytes) {
        const char32_t c = step.character == 0xA0 ? U' ' : halfWidth(step.character);
        if (step.valid && c != step.character)
            out.push_back(static_cast<char>(c));
        else
            out.append(bytes);
    });
    return out;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The Hangul syllable whose UTF-8 starts at `at`, or 0.
char32_t hangulSyllableAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    const Utf8Step step = stepUtf8(text, at);
    return step.valid && isHangulSyllable(step.character) ? step.character : 0;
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
    const std::optional<HangulSyllable> next = decomposeHangul(hangulSyllableAt(text, end));
    return next && next->initial == Consonant::None;
}

// espeak-ng's dictionary says a few compounds spelled with a final ㅅ (사이시옷) from its own entries,
// not by its rules; a pronounced word never has that final, and such a word is left to espeak-ng.
bool hasFinalS(std::u32string_view word)
{
    return std::any_of(word.begin(), word.end(), [](char32_t syllable) {
        const std::optional<HangulSyllable> parts = decomposeHangul(syllable);
        return parts && parts->final == Consonant::S && parts->final2 == Consonant::None;
    });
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
        const std::string corrected =
            standsAlone(text, at, end) && !hasFinalS(word) && word.size() <= kLongestWord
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
