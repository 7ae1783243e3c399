#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// A file name, as the system stores it, is bytes, and on Linux those need not be UTF-8: a folder named
// on a Latin-1 system holds a byte such as 0xE9 on its own. The program holds file names as UTF-16 text,
// and these two convert between the forms without losing a byte.
//
// UTF-8 sequences become their characters. Every byte that is not part of one becomes U+DC80..U+DCFF
// (0xDC00 + the byte): a lone surrogate, which no UTF-8 text decodes to, and which fileNameBytes()
// turns back into that very byte. So fileNameBytes(fileNameText(b)) == b for any bytes b. A lone
// surrogate outside that range, which no name read from the system gives, becomes U+FFFD's bytes.
std::u16string fileNameText(std::string_view bytes);
std::string fileNameBytes(std::u16string_view text);

} // namespace sorvanto
