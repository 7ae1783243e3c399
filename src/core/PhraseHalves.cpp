#include "core/PhraseHalves.h"

#include <algorithm>

namespace sorvanto {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Cuts spaces and no-break spaces from both ends.
std::string_view trimSpaces(std::string_view text)
{
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string_view pad : {std::string_view(" "), kNoBreakSpace}) {
            if (text.starts_with(pad)) {
                text.remove_prefix(pad.size());
                cut = true;
            }
            if (text.ends_with(pad)) {
                text.remove_suffix(pad.size());
                cut = true;
            }
        }
    }
    return text;
}

} // namespace

PhraseHalves splitPhrase(std::string_view item)
{
    const std::size_t hyphen = item.find('-');
    if (hyphen == std::string_view::npos)
        return {std::string(item), {}};
    return {std::string(item.substr(0, hyphen)), std::string(item.substr(hyphen + 1))};
}

PhraseHalves displayHalves(std::string_view item)
{
    const PhraseHalves stored = splitPhrase(item);
    std::string_view korean = trimSpaces(stored.korean);
    if (korean.ends_with(','))
        korean = trimSpaces(korean.substr(0, korean.size() - 1));
    PhraseHalves shown{std::string(trimSpaces(stored.chinese)), std::string(korean)};
    std::replace(shown.korean.begin(), shown.korean.end(), '\\', '/');
    return shown;
}

} // namespace sorvanto
