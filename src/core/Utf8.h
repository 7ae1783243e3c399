#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorvanto {

// Whether `text` is well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF and no
// sequence cut short or continuation byte on its own.
bool isValidUtf8(std::string_view text);

// One step through UTF-8 text that may be malformed: the character at `at`, or, where no well-formed
// character starts there, that single byte as it is. Never reads past the end.
struct Utf8Step {
    char32_t character = 0;
    std::size_t length = 1; // bytes the step covers
    bool valid = false;     // false: `length` is 1 and the byte is not a character
};
Utf8Step stepUtf8(std::string_view text, std::size_t at);

// The one walk through UTF-8 text: calls `visit(step, bytes)` for each step from the start, `bytes`
// being the part of `text` the step covers. Every reader of UTF-8 in the program goes through it.
template <typename Visit> void walkUtf8(std::string_view text, Visit&& visit)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = stepUtf8(text, at);
        visit(step, text.substr(at, step.length));
        at += step.length;
    }
}

// The characters of `text`, with `malformed` for each byte that is not part of one.
std::u32string decodeUtf8(std::string_view text, char32_t malformed = U'\uFFFD');

void appendUtf8(std::string& out, char32_t character);

// The character as ASCII text writes it: full-width ASCII (U+FF01..U+FF5E) as its ASCII twin and the
// ideographic space as a space; any other character as it is.
constexpr char32_t halfWidth(char32_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        return c - 0xFEE0;
    return c == 0x3000 ? U' ' : c;
}

} // namespace sorvanto
