/*
 * Cuts the phrase file's text into items in one pass, a line at a time.
 */
#include "core/PhraseList.h"

namespace sorvanto {

std::vector<std::string> parsePhraseList(std::string_view fileText)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < fileText.size()) {
        std::size_t end = fileText.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? fileText.size() : end + 1;
        if (end == std::string_view::npos)
            end = fileText.size();
        std::string_view line = fileText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // An empty line is kept as an empty item, since dropping it would shift the sound number
        // of each later one.
        items.emplace_back(line);
        start = next;
    }
    return items;
}

} // namespace sorvanto
