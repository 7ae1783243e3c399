#include "core/MessageText.h"

namespace sorvanto {

std::string withClosingStop(std::string_view message)
{
    std::string text(message);
    if (text.empty())
        return text;
    // Every byte of a multi-byte UTF-8 sequence is >= 0x80, so the last byte is above '.' exactly when
    // the last code point is.
    const auto last = static_cast<unsigned char>(text.back());
    if (last > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

} // namespace sorvanto
