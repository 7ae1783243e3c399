#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace sorvanto {

// The Mandarin readings of a Chinese character as a user types them: lower case, no tones, ü as "v"
// and as "u". A polyphonic character has each of its readings. Only the characters of the phrase list
// are known; any other character has none.
std::vector<std::string_view> pinyinReadings(char32_t character);

// The table behind it, made at build time (tools/pinyin): sorted by character, readings separated by
// single spaces.
struct PinyinEntry {
    char32_t character;
    const char* readings;
};
extern const PinyinEntry kPinyinTable[];
extern const std::size_t kPinyinTableSize;

} // namespace sorvanto
