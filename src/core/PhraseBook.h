#pragma once

#include "core/PhraseHalves.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// The phrase list as the program holds it, by row (0-based, in list order; a row plays
// soundNumber(row)): each item's text as stored, which is what the list shows, its two halves as
// shown on their own (displayHalves), and the pronunciation and romanization of its Korean half.
//
// Making a book only takes the texts. An item's halves, pronunciation and romanization are worked out
// the first time they are asked for and kept from then on, so the whole list is ready at start-up for
// the price of reading it, and only the rows the user reaches cost more. Not for use from two threads
// at once.
class PhraseBook {
public:
    // The items in list order, UTF-8, as stored.
    explicit PhraseBook(std::vector<std::string> items);

    // The list built into the program.
    static PhraseBook shipped();

    int size() const { return static_cast<int>(items_.size()); }

    // Each throws std::out_of_range for a row outside 0 .. size() - 1.
    const std::string& text(int row) const;
    const PhraseHalves& halves(int row) const;
    const std::string& pronunciation(int row) const; // pronounceKorean of the shown Korean half
    const std::string& romanization(int row) const;  // romanizeKorean of the shown Korean half

private:
    struct Item {
        std::string text;
        mutable std::optional<PhraseHalves> halves;
        mutable std::optional<std::string> pronunciation;
        mutable std::optional<std::string> romanization;
    };

    const Item& item(int row) const;

    std::vector<Item> items_;
};

// The text of data/phrases.txt as it stood when the program was built.
extern const char kPhraseListText[];
extern const std::size_t kPhraseListTextSize;

} // namespace sorvanto
