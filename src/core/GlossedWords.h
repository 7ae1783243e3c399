#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// One written word of a Korean text with its own romanization, to stand beneath it.
struct GlossedWord {
    std::string korean;
    std::string romanization; // romanizeKorean of the word alone

    friend bool operator==(const GlossedWord&, const GlossedWord&) = default;
};

// A Korean half (UTF-8, as shown on its own: PhraseHalves) as an interlinear gloss: each alternative
// (the parts between "/") as its written words, split at spaces, each with its romanization. A reader
// who cannot read Hangul reads along word by word, and a line breaks at the same word for both.
std::vector<std::vector<GlossedWord>> glossKorean(std::string_view korean);

} // namespace sorvanto
