/*
 * Picks the interface language by reducing each preferred tag to its primary subtag and taking the
 * first that is supported.
 */
#include "core/Language.h"

#include <string_view>

namespace sorvanto {

namespace {

// The primary language subtag: what comes before the first '-', '_', '.' or '@', in lower case.
std::string primaryLanguage(std::string_view tag)
{
    std::string language;
    for (const char c : tag) {
        if (c == '-' || c == '_' || c == '.' || c == '@')
            break;
        language += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return language;
}

} // namespace

Language chooseLanguage(const std::vector<std::string>& uiLanguages)
{
    // Whole subtags are compared: "zh_TW.UTF-8" becomes "zh" and "C.UTF-8" becomes "c", but "zho"
    // is passed over. An empty list falls through to English.
    for (const std::string& tag : uiLanguages) {
        const std::string language = primaryLanguage(tag);
        if (language == "zh")
            return Language::SimplifiedChinese;
        if (language == "en" || language == "c" || language == "posix")
            return Language::English;
    }
    return Language::English;
}

} // namespace sorvanto
