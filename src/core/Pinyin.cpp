#include "core/Pinyin.h"

#include <algorithm>

namespace sorvanto {

std::vector<std::string_view> pinyinReadings(char32_t character)
{
    const PinyinEntry* end = kPinyinTable + kPinyinTableSize;
    const PinyinEntry* entry = std::lower_bound(
        kPinyinTable, end, character, [](const PinyinEntry& e, char32_t c) { return e.character < c; });
    std::vector<std::string_view> readings;
    if (entry == end || entry->character != character)
        return readings;
    std::string_view rest = entry->readings;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        readings.push_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return readings;
}

} // namespace sorvanto
