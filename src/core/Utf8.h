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
