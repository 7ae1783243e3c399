#pragma once

#include <string>
#include <vector>

namespace sorvanto {

// The languages the program speaks. English is the language of its sources.
enum class Language { English, SimplifiedChinese };

// The language for a user who prefers `uiLanguages`, most wanted first, as BCP 47 tags ("zh-CN",
// "en-Latn-US") or POSIX names ("zh_TW.UTF-8", "C"). The first one the program has wins: any Chinese
// gives Simplified Chinese (the only Chinese there is), English or the C locale gives English; others
// are passed over, and with none the program speaks English.
Language chooseLanguage(const std::vector<std::string>& uiLanguages);

} // namespace sorvanto
