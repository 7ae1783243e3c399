/*
 * Decodes, checks and encodes UTF-8. stepUtf8() holds the rules of well-formedness, and decoding
 * and validation both advance by the length it reports, which is at least one byte, so they reach
 * the end on malformed input too.
 */
#include "core/Utf8.h"

namespace sorvanto {

Utf8Step stepUtf8(std::string_view text, std::size_t at)
{
    // Where `char` is signed, bytes from 0x80 up would be negative and fail the range tests below,
    // hence the cast.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t c = 0;
    // The lowest and highest second byte each lead allows; this excludes overlong forms,
    // surrogates and everything above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // The default step is invalid and one byte long, so a walk tries again at the very next
        // byte.
        return {};
    }
    // `at` must lie inside the text, or this subtraction would wrap around.
    if (text.size() - at < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (i == 1 ? (next < low || next > high) : (next & 0xC0u) != 0x80u)
            return {};
        // Each further byte adds six bits: E6 B4 97 goes 0x6, 0x1B4, 0x6D17, which is 洗.
        c = (c << 6) | (next & 0x3Fu);
    }
    return {c, length, true};
}

std::u32string decodeUtf8(std::string_view text, char32_t malformed)
{
    std::u32string out;
    // A character takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    walkUtf8(text, [&](const Utf8Step& step, std::string_view) {
        out.push_back(step.valid ? step.character : malformed);
    });
    return out;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = stepUtf8(text, at);
        if (!step.valid)
            return false;
        at += step.length;
    }
    return true;
}

// Expects a valid code point and does not check it: a surrogate would be written as three bytes
// that stepUtf8() refuses.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace sorvanto
