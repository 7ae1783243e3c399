#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// The text with each traditional Chinese character the list could be searched by written in its
// simplified form (洗手間 as 洗手间, 計程車 as 计程车); every other character as it is.
std::u32string simplified(std::u32string_view text);

} // namespace sorvanto
