/*
 * Splits a Korean text at slashes, then at spaces, and romanizes each word alone; an empty text
 * gives one empty line.
 */
#include "core/GlossedWords.h"

#include "core/Romanization.h"

namespace sorvanto {

std::vector<std::vector<GlossedWord>> glossKorean(std::string_view korean)
{
    std::vector<std::vector<GlossedWord>> lines;
    for (std::size_t start = 0;;) {
        const std::size_t slash = korean.find('/', start);
        // Without a slash the length is npos - start, which substr cuts to what is left.
        const std::string_view alternative = korean.substr(start, slash - start);
        auto& words = lines.emplace_back();
        for (std::size_t at = 0; at < alternative.size();) {
            const std::size_t space = alternative.find(' ', at);
            const std::string_view word = alternative.substr(at, space - at);
            // Spaces around a slash or in a row leave empty pieces, which are dropped.
            if (!word.empty())
                words.push_back({std::string(word), romanizeKorean(word)});
            if (space == std::string_view::npos)
                break;
            at = space + 1;
        }
        if (slash == std::string_view::npos)
            return lines;
        start = slash + 1;
    }
}

} // namespace sorvanto
