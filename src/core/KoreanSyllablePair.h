#pragma once

#include "core/Hangul.h"
#include "core/KoreanLexicon.h"
#include "core/KoreanPronouncer.h"
#include "core/KoreanWords.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// One syllable of a stretch of words the rules run over.
struct StretchSyllable {
    char32_t written; // as spelled (after digits and letters were read out)
    SpokenSyllable spoken;
    std::size_t word;   // the word it belongs to, counted in the stretch
    std::size_t inWord; // its place in that word
};

// A stretch of words between two hard boundaries, as the rules change it, and what they consult.
struct SyllableStretch {
    std::vector<StretchSyllable> syllables;
    std::vector<std::u32string> words;             // as written
    std::vector<std::optional<std::size_t>> marks; // lexicon entry marking the boundary before each syllable
    const KoreanLexicon& lexicon;
    const KoreanWords& wordStructure; // what the word list tells of words
    PronunciationTrace* trace;
};

// What a rule sees: two neighbouring syllables of a stretch, `before` and `after`. The first pair of a
// stretch has no syllable before, and the last one a pause after: a rule that needs a syllable there
// leaves such a pair alone.
class SyllablePair {
public:
    SyllablePair(SyllableStretch& stretch, std::size_t after);

    bool hasBefore() const { return at_ > 0; }
    bool atPause() const { return at_ == stretch_.syllables.size(); }
    bool betweenSyllables() const { return hasBefore() && !atPause(); }
    bool acrossSpace() const; // the two are in different words
    bool insertedN() const { return insertedN_; }
    void setInsertedN() { insertedN_ = true; }

    // The syllables as said so far, and as written. At a pause `after` is a syllable of nothing.
    HangulSyllable& before() { return stretch_.syllables[at_ - 1].spoken.sound; }
    HangulSyllable& after() { return atPause() ? pause_.sound : stretch_.syllables[at_].spoken.sound; }
    SpokenSyllable& spokenBefore() { return stretch_.syllables[at_ - 1].spoken; }
    SpokenSyllable& spokenAfter() { return atPause() ? pause_ : stretch_.syllables[at_].spoken; }
    HangulSyllable writtenBefore() const;
    char32_t writtenAfter() const { return atPause() ? 0 : stretch_.syllables[at_].written; }

    // The written text from a syllable to the end of its word, and the whole word of each.
    std::u32string_view restOfWordFromBefore() const;
    std::u32string_view restOfWordFromAfter() const;
    std::u32string_view wordOfBefore() const;
    std::u32string_view wordUpToBefore() const; // its word from the start to `before` itself
    bool beforeEndsItsWord() const;
    bool beforeStartsItsWord() const;
    bool afterIsInTheLastWord() const;
    std::u32string_view wordOfAfter() const;
    std::size_t afterInWord() const; // the place of `after` in its word

    const KoreanWords& wordStructure() const { return stretch_.wordStructure; }

    // The lexicon's mark on the boundary between the two, within a word.
    std::optional<LexiconEntry::Kind> mark() const;
    void useMark();

    // Whether the lexicon lists `syllables` as `kind` (exactly, or as the start of them); an entry
    // found is recorded in the trace as deciding.
    bool listed(LexiconEntry::Kind kind, std::u32string_view syllables);
    bool listedAtStart(LexiconEntry::Kind kind, std::u32string_view text);

    // Makes the initial of `after` tense where it has a tense twin; whether it did.
    bool tensifyAfter();

private:
    void use(std::size_t entry);

    SyllableStretch& stretch_;
    std::size_t at_;
    SpokenSyllable pause_{};
    bool insertedN_ = false;
};

} // namespace sorvanto
