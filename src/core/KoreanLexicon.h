#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// One word the pronunciation rules cannot decide from its spelling alone. The text format, for
// linguists, is described at the top of data/korean-lexicon.txt.
struct LexiconEntry {
    enum class Kind {
        InsertN,   // ㄴ is inserted before the vowel after the mark (지하철|역 [지하철력])
        Tense,     // the consonant after the mark is said tense (술|잔 [술짠]); a ㅅ final before the
                   // mark is the 사이시옷 and is then not said (냇|가 [내까])
        NasalNN,   // ㄴ+ㄹ at the mark is said [ㄴㄴ], not [ㄹㄹ] (의견|란 [의견난])
        Plain,     // nothing makes the consonant after the mark tense (경찰|서 [경찰서])
        Liaison,   // the final is said as its representative sound before moving on (겉|옷 [거돋])
        Adnominal, // the word ends in the adnominal -(으)ㄹ: the next word's first consonant is tense
        Noun,      // a noun: the romanization writes its ㄱ ㄷ ㅂ before the ㅎ after the mark apart from
                   // it (백|화점 [배콰점] baekhwajeom)
    };
    std::u32string before; // syllables before the mark; empty: any syllable of the same word
    std::u32string after;  // syllables after the mark; empty for Adnominal, whose word is `before`
    Kind kind = Kind::Tense;
    int line = 0;        // in the text it was read from
    std::string written; // the entry as written there
};

class KoreanLexicon {
public:
    KoreanLexicon() = default;
    explicit KoreanLexicon(std::vector<LexiconEntry> entries);

    // Reads the text format. A line that is not an entry is left out and reported in `errors`
    // ("line 12: ..."); so is a second entry for the same word and mark.
    static KoreanLexicon parse(std::string_view text, std::vector<std::string>* errors = nullptr);

    // The lexicon built into the program from data/korean-lexicon.txt.
    static const KoreanLexicon& builtIn();

    const std::vector<LexiconEntry>& entries() const { return entries_; }

    // The entry that marks the boundary before word[at] (0 < at < word.size()): of all entries whose
    // syllables stand there in the word, the longest. Adnominal entries mark no boundary.
    std::optional<std::size_t> boundaryEntry(std::u32string_view word, std::size_t at) const;

    // The Adnominal entry that is the whole word.
    std::optional<std::size_t> adnominalEntry(std::u32string_view word) const;

private:
    std::vector<LexiconEntry> entries_;
};

// The text of data/korean-lexicon.txt, compiled in at build time (tools/lexicon).
extern const char kKoreanLexiconText[];
extern const std::size_t kKoreanLexiconTextSize;

} // namespace sorvanto
