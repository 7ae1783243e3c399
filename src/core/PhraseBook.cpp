/*
 * Holds the phrases and fills in what is derived from each one on demand. Every accessor goes
 * through item(), which checks the row, and the derived ones then fill an empty optional and
 * return a reference into it. Pronunciation and romanization both start from halves(), so asking
 * for either also fills the halves.
 */
#include "core/PhraseBook.h"

#include "core/KoreanPronunciation.h"
#include "core/PhraseList.h"
#include "core/Romanization.h"

#include <stdexcept>
#include <utility>

namespace sorvanto {

PhraseBook::PhraseBook(std::vector<std::string> items)
{
    items_.reserve(items.size());
    for (std::string& text : items)
        items_.push_back(Item{std::move(text), std::nullopt, std::nullopt, std::nullopt});
}

PhraseBook PhraseBook::shipped()
{
    return PhraseBook(parsePhraseList(std::string_view(kPhraseListText, kPhraseListTextSize)));
}

const PhraseBook::Item& PhraseBook::item(int row) const
{
    // Checked while still signed, since a negative row would become a huge index after the cast.
    if (row < 0 || row >= size())
        throw std::out_of_range("no phrase at row " + std::to_string(row));
    return items_[static_cast<std::size_t>(row)];
}

const std::string& PhraseBook::text(int row) const
{
    return item(row).text;
}

const PhraseHalves& PhraseBook::halves(int row) const
{
    const Item& at = item(row);
    if (!at.halves)
        at.halves = displayHalves(at.text);
    return *at.halves;
}

const std::string& PhraseBook::pronunciation(int row) const
{
    const Item& at = item(row);
    // An empty result is kept too, because the optional, not the string, tells whether the work
    // was done.
    if (!at.pronunciation)
        at.pronunciation = pronounceKorean(halves(row).korean);
    return *at.pronunciation;
}

const std::string& PhraseBook::romanization(int row) const
{
    const Item& at = item(row);
    if (!at.romanization)
        at.romanization = romanizeKorean(halves(row).korean);
    return *at.romanization;
}

} // namespace sorvanto
