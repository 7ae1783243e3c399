#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// The two halves of an item, "Chinese-Korean", split at its one hyphen-minus (UTF-8).
struct PhraseHalves {
    std::string chinese;
    std::string korean;

    friend bool operator==(const PhraseHalves&, const PhraseHalves&) = default;
};

// The halves exactly as stored. An item without a hyphen is all Chinese half.
PhraseHalves splitPhrase(std::string_view item);

// The halves as a reader wants them shown on their own or pasted elsewhere: the spaces and no-break
// spaces that pad a half are trimmed, and so is the comma that ends some Korean halves; the
// backslash between two Korean alternatives becomes the "/" the other items separate them with.
// The list itself always shows the item as stored.
PhraseHalves displayHalves(std::string_view item);

// A Korean half as Korean is written, to be pasted on its own: the full-width marks a Chinese text
// uses (！？，。：) become the ASCII ones Korean uses, with a space after one that runs straight into
// the next word. Everything else is left as it is.
std::string koreanAsWritten(std::string_view korean);

} // namespace sorvanto
