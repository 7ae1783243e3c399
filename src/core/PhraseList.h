#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// The phrase file holds one item per line, UTF-8, in list order. Items are taken exactly as stored
// (no trimming: trailing spaces and no-break spaces are part of the text); only the line ending is
// removed, "\n" or "\r\n". A final line ending does not start another item.
std::vector<std::string> parsePhraseList(std::string_view fileText);

// An item's recording is named by its 1-based position: list position p (0-based) plays sound p + 1.
constexpr int soundNumber(int position)
{
    return position + 1;
}

} // namespace sorvanto
