/*
 * Index entries are compared by the text they point at, so the binary search in contains() finds
 * words reliably only once seal() has put the entries in that order.
 */
#include "core/WordSet.h"

#include <algorithm>

namespace sorvanto {

void WordSet::add(std::u32string_view word)
{
    // The start is taken before the text grows: with "ab" held, adding "cde" records (2, 3).
    spans_.emplace_back(static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(word.size()));
    text_ += word;
}

void WordSet::seal()
{
    std::sort(spans_.begin(), spans_.end(), [&](const auto& a, const auto& b) { return at(a) < at(b); });
    text_.shrink_to_fit();
    spans_.shrink_to_fit();
}

bool WordSet::contains(std::u32string_view word) const
{
    const auto found =
        std::lower_bound(spans_.begin(), spans_.end(), word,
                         [&](const auto& span, std::u32string_view w) { return at(span) < w; });
    return found != spans_.end() && at(*found) == word;
}

std::u32string_view WordSet::at(std::pair<std::uint32_t, std::uint32_t> span) const
{
    return std::u32string_view(text_).substr(span.first, span.second);
}

} // namespace sorvanto
