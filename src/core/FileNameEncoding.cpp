/*
 * Carries file names from bytes to UTF-16 text and back, giving each stray byte a lone surrogate.
 * Both directions share kEscapeBase and must change together.
 */
#include "core/FileNameEncoding.h"

#include "core/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace sorvanto {
namespace {

constexpr char16_t kEscapeBase = 0xDC00; // + a byte 0x80..0xFF that is not part of a UTF-8 sequence
constexpr char32_t kReplacement = 0xFFFD;

} // namespace

std::u16string fileNameText(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    walkUtf8(bytes, [&](const Utf8Step& step, std::string_view covered) {
        if (!step.valid) {
            // A stray 0xE9 becomes 0xDCE9. Without the cast to unsigned char, a signed char would
            // be negative and land below the base.
            text += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(covered[0]));
        } else if (step.character < 0x10000) {
            text += static_cast<char16_t>(step.character);
        } else {
            // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
            const char32_t above = step.character - 0x10000;
            text += static_cast<char16_t>(0xD800 + (above >> 10));
            text += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
        }
    });
    return text;
}

std::string fileNameBytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        // Whole pairs are tested first, since the low half of one may lie in the escape range and
        // would otherwise come out as a byte.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF) {
            appendUtf8(bytes,
                       0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[at + 1]} - 0xDC00));
            // The low half is used up as well.
            ++at;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(bytes, kReplacement);
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace sorvanto
