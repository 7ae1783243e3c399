/*
 * Gives a rule its view of one boundary in a stretch: the syllables at at_ - 1 and at_, where at_
 * equal to the syllable count means the closing pause. Sounds are changed in the stretch itself,
 * so a later rule reads what an earlier one wrote. The views returned point into stretch_.words
 * and live no longer than it. Functions about the syllable before index at_ - 1 unchecked, so
 * hasBefore() must hold first.
 */
#include "core/KoreanSyllablePair.h"

namespace sorvanto {

SyllablePair::SyllablePair(SyllableStretch& stretch, std::size_t after)
    : stretch_(stretch)
    , at_(after)
{
}

bool SyllablePair::acrossSpace() const
{
    return hasBefore() && !atPause() && stretch_.syllables[at_ - 1].word != stretch_.syllables[at_].word;
}

// The decomposition is dereferenced untested, so the written character must be one decomposeHangul
// can split.
HangulSyllable SyllablePair::writtenBefore() const
{
    return *decomposeHangul(stretch_.syllables[at_ - 1].written);
}

std::u32string_view SyllablePair::restOfWordFromBefore() const
{
    const StretchSyllable& s = stretch_.syllables[at_ - 1];
    return std::u32string_view(stretch_.words[s.word]).substr(s.inWord);
}

std::u32string_view SyllablePair::restOfWordFromAfter() const
{
    if (atPause())
        return {};
    const StretchSyllable& s = stretch_.syllables[at_];
    return std::u32string_view(stretch_.words[s.word]).substr(s.inWord);
}

std::u32string_view SyllablePair::wordOfBefore() const
{
    return stretch_.words[stretch_.syllables[at_ - 1].word];
}

std::u32string_view SyllablePair::wordUpToBefore() const
{
    // inWord counts from 0, hence the + 1: at inWord 1 the first two syllables are returned.
    return wordOfBefore().substr(0, stretch_.syllables[at_ - 1].inWord + 1);
}

bool SyllablePair::beforeEndsItsWord() const
{
    return restOfWordFromBefore().size() == 1;
}

bool SyllablePair::beforeStartsItsWord() const
{
    return stretch_.syllables[at_ - 1].inWord == 0;
}

bool SyllablePair::afterIsInTheLastWord() const
{
    return !atPause() && stretch_.syllables[at_].word + 1 == stretch_.words.size();
}

std::u32string_view SyllablePair::wordOfAfter() const
{
    return atPause() ? std::u32string_view() : stretch_.words[stretch_.syllables[at_].word];
}

std::size_t SyllablePair::afterInWord() const
{
    return atPause() ? 0 : stretch_.syllables[at_].inWord;
}

std::optional<LexiconEntry::Kind> SyllablePair::mark() const
{
    // The pause test must precede marks[at_], since at_ is then past the last syllable.
    if (!hasBefore() || atPause() || acrossSpace() || !stretch_.marks[at_])
        return std::nullopt;
    return stretch_.lexicon.entries()[*stretch_.marks[at_]].kind;
}

void SyllablePair::useMark()
{
    // Call only after mark() gave a value; an absent mark would be dereferenced here.
    use(*stretch_.marks[at_]);
}

bool SyllablePair::listed(LexiconEntry::Kind kind, std::u32string_view syllables)
{
    const auto found = stretch_.lexicon.entry(kind, syllables);
    if (found)
        use(*found);
    return found.has_value();
}

bool SyllablePair::listedAtStart(LexiconEntry::Kind kind, std::u32string_view text)
{
    const auto found = stretch_.lexicon.entryStarting(kind, text);
    if (found)
        use(*found);
    return found.has_value();
}

bool SyllablePair::tensifyAfter()
{
    HangulSyllable& s = after();
    if (!isTensable(s.initial))
        return false;
    s.initial = tenseOf(s.initial);
    spokenAfter().tensified = true;
    return true;
}

void SyllablePair::use(std::size_t entry)
{
    // The trace is optional, and repeated lookups of one entry are recorded each time.
    if (stretch_.trace)
        stretch_.trace->lexiconEntries.push_back(entry);
}

} // namespace sorvanto
