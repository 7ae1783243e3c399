/*
 * Swaps characters one for one through a table, so the result keeps the input's length and its
 * positions.
 */
#include "core/Simplified.h"

#include "core/ChineseTables.h"

#include <algorithm>

namespace sorvanto {

std::u32string simplified(std::u32string_view text)
{
    const SimplifiedForm* begin = kSimplifiedForms;
    const SimplifiedForm* end = kSimplifiedForms + kSimplifiedFormsSize;
    std::u32string out(text);
    for (char32_t& c : out) {
        // The binary search needs the table in ascending order of `traditional`.
        const SimplifiedForm* form = std::lower_bound(
            begin, end, c, [](const SimplifiedForm& entry, char32_t key) { return entry.traditional < key; });
        if (form != end && form->traditional == c)
            c = form->simplified;
    }
    return out;
}

} // namespace sorvanto
