#include "EspeakInput.h"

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
    return out.substr(lead);
}

} // namespace sorvanto
