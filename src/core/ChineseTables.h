#pragma once

#include <cstddef>

namespace sorvanto {

// The Chinese tables made at build time (tools/chinese) from data/synonyms.txt and OpenCC.

// The synonym groups, UTF-8: one group a line, its words separated by single spaces, comments gone.
extern const char kSynonymText[];
extern const std::size_t kSynonymTextSize;

// A traditional character and its simplified form, sorted by the traditional one for a binary search.
struct SimplifiedForm {
    char32_t traditional;
    char32_t simplified;
};
extern const SimplifiedForm kSimplifiedForms[];
extern const std::size_t kSimplifiedFormsSize;

} // namespace sorvanto
