/*
 * Steps through sorted match positions by binary search, so `from` needn't be a match itself.
 */
#include "core/MatchSteps.h"

#include <algorithm>

namespace sorvanto {

int nextMatch(const std::vector<int>& matches, int from)
{
    if (matches.empty())
        return -1;
    const auto after = std::upper_bound(matches.begin(), matches.end(), from);
    // With matches 2, 5, 9, from 5 gives 9, while from 9 wraps to 2.
    return after == matches.end() ? matches.front() : *after;
}

int previousMatch(const std::vector<int>& matches, int from)
{
    if (matches.empty())
        return -1;
    if (from < 0)
        return matches.back();
    const auto atOrAfter = std::lower_bound(matches.begin(), matches.end(), from);
    // With matches 2, 5, 9, from 5 gives 2, while from 2 wraps to 9.
    return atOrAfter == matches.begin() ? matches.back() : *(atOrAfter - 1);
}

int matchOrdinal(const std::vector<int>& matches, int position)
{
    const auto at = std::lower_bound(matches.begin(), matches.end(), position);
    return at != matches.end() && *at == position ? static_cast<int>(at - matches.begin()) + 1 : 0;
}

} // namespace sorvanto
