/*
 * Looks up a character's readings in the sorted table and grows lists of pinyin spellings from
 * them.
 */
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
        // With no space left, substr takes all the rest. The views point into the table's strings,
        // so no text is copied.
        readings.push_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return readings;
}

void spellOnWith(std::vector<std::u32string>& spellings, const std::vector<std::string_view>& readings)
{
    constexpr std::size_t kMostSpellings = 8;
    std::vector<std::u32string> next;
    // The cap slows growth rather than bounding the list: eight spellings with two readings give
    // 12, as each keeps its first reading. Empty readings would leave no spellings.
    for (const std::u32string& spelling : spellings)
        for (std::size_t r = 0; r < readings.size() && (r == 0 || next.size() < kMostSpellings); ++r) {
            next.push_back(spelling);
            next.back().append(readings[r].begin(), readings[r].end());
        }
    spellings.swap(next);
}

} // namespace sorvanto
