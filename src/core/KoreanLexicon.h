#pragma once

#include "core/KoreanLexiconKinds.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// One word the pronunciation rules cannot decide from its spelling alone. The text format, for
// linguists, is described at the top of data/korean-lexicon.txt.
struct LexiconEntry {
    // The kinds, with what each means, are listed in KoreanLexiconKinds.h.
    enum class Kind {
#define SORVANTO_LEXICON_KIND_ENUMERATOR(kind, name) kind,
        SORVANTO_LEXICON_KINDS(SORVANTO_LEXICON_KIND_ENUMERATOR)
#undef SORVANTO_LEXICON_KIND_ENUMERATOR
    };
    std::u32string before; // syllables before the mark (empty: any syllable); the syllables of an
                           // entry without a mark
    std::u32string after;  // syllables after the mark; empty for an entry without one
    Kind kind = Kind::Tense;
    int line = 0;         // in the text it was read from
    std::string written;  // the entry as written there
    bool grammar = false; // from the grammar lists (data/korean-grammar.txt), which serve any word,
                          // not from the lexicon of words (data/korean-lexicon.txt)

    bool marked() const
    {
        return kind < Kind::Adnominal;
    }
};

class KoreanLexicon {
public:
    KoreanLexicon() = default;
    explicit KoreanLexicon(std::vector<LexiconEntry> entries);

    // Reads the text format. A line that is not an entry is left out and reported in `errors`
    // ("line 12: ..."); so is a second entry for the same word and mark, or of the same kind.
    static KoreanLexicon parse(std::string_view text, std::vector<std::string>* errors = nullptr);

    // The lexicon built into the program: the words of data/korean-lexicon.txt, then the grammar
    // lists of data/korean-grammar.txt (their entries marked `grammar`).
    static const KoreanLexicon& builtIn();

    const std::vector<LexiconEntry>& entries() const { return entries_; }

    // The entry that marks the boundary before word[at] (0 < at < word.size()): of all entries with a
    // mark whose syllables stand there in the word, the longest.
    std::optional<std::size_t> boundaryEntry(std::u32string_view word, std::size_t at) const;

    // The entry of `kind` (one without a mark) whose syllables are `syllables`.
    std::optional<std::size_t> entry(LexiconEntry::Kind kind, std::u32string_view syllables) const;

    // The longest entry of `kind` (one without a mark) whose syllables begin `text`.
    std::optional<std::size_t> entryStarting(LexiconEntry::Kind kind, std::u32string_view text) const;

private:
    std::vector<LexiconEntry> entries_;
};

// The texts of data/korean-lexicon.txt and data/korean-grammar.txt, compiled in at build time
// (tools/lexicon).
extern const char kKoreanLexiconText[];
extern const std::size_t kKoreanLexiconTextSize;
extern const char kKoreanGrammarText[];
extern const std::size_t kKoreanGrammarTextSize;

} // namespace sorvanto
