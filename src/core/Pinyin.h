#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// The Mandarin readings of a Chinese character as a user types them: lower case, no tones, ü as "v"
// and as "u". A polyphonic character has each of its readings. Only the characters of the phrase list
// are known; any other character has none.
std::vector<std::string_view> pinyinReadings(char32_t character);

// Spells the next character of a word in pinyin: each of the spellings so far goes on with each of the
// character's `readings`, the first reading always and the others while the spellings number fewer than
// a few, so that a phrase of many polyphonic characters does not multiply them without end.
void spellOnWith(std::vector<std::u32string>& spellings, const std::vector<std::string_view>& readings);

// The table behind it, made at build time (tools/pinyin): sorted by character, readings separated by
// single spaces.
struct PinyinEntry {
    char32_t character;
    const char* readings;
};
extern const PinyinEntry kPinyinTable[];
extern const std::size_t kPinyinTableSize;

} // namespace sorvanto
