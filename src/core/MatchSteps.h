#pragma once

#include <vector>

namespace sorvanto {

// Stepping through the matches of a search: `matches` holds list positions in ascending order and
// `from` is the selected position (-1 for none). Both steps wrap around the list's ends; with no
// match they give -1.

// The first match after `from`.
int nextMatch(const std::vector<int>& matches, int from);
// The last match before `from`.
int previousMatch(const std::vector<int>& matches, int from);
// Which match `position` is, counted from 1; 0 when it is none.
int matchOrdinal(const std::vector<int>& matches, int position);

} // namespace sorvanto
