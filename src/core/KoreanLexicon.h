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
        // Written with a | between two syllables of a word: what happens there.
        InsertN, // ㄴ is inserted before the vowel after the mark (지하철|역 [지하철력])
        Tense,   // the consonant after the mark is said tense (술|잔 [술짠]); a ㅅ final before the
                 // mark is the 사이시옷 and is then not said (냇|가 [내까])
        NasalNN, // ㄴ+ㄹ at the mark is said [ㄴㄴ], not [ㄹㄹ] (의견|란 [의견난])
        Plain,   // nothing makes the consonant after the mark tense (환불|돼 [환불돼])
        Liaison, // the final is said as its representative sound before moving on (겉|옷 [거돋])
        Noun,    // a noun: the romanization writes its ㄱ ㄷ ㅂ before the ㅎ after the mark apart from
                 // it (백|화점 [배콰점] baekhwajeom)
        // Written without a mark: a word, or the syllables a rule looks for.
        Adnominal,       // a word that ends in the adnominal -(으)ㄹ (부칠 짐 [부칠찜])
        BoundNoun,       // a noun only an adnominal goes before (것, 수): its consonant is tense there
        Particle,        // a particle, or particles (도, 조차) after a ㄹ: not Sino-Korean
        Ending,          // what follows a verb stem to the word's end (다, 고, 지요)
        AdnominalEnding, // an ending after the adnominal ㄹ to the word's end (게요, 수록): tense
        NounLG,          // a noun in ㄺ, said [ㄱ] before ㄱ too (닭과 [닥꽈]); a verb's is [ㄹ]
        SaidB,           // a syllable (or two) whose ㄼ is said [ㅂ] (밟다 [밥따]), not [ㄹ]
        NotAStem,        // a syllable whose ㄼ ㄾ ends no verb stem (여덟): no tensification after it
        VerbStem,        // a verb stem in ㄴ or ㅁ (신-), before an EndingNeedsStem
        EndingNeedsStem, // an Ending a noun's syllable or the ㄴ of -ㄴ다 may also be (금지, 간다):
                         // tense after ㄴ ㅁ only after a VerbStem
        EndingIfNegated, // an Ending after ㄹ only before a Negation (멀지 않아요; 출발지 [출발찌])
        Negation,        // a word of negation after -지 (않다, 못하다)
        TenseSuffix,     // a Sino-Korean suffix said tense after a final (가능성 [가능썽])
        TakesFinal,      // a word start that takes the final across a space before its ㅣ (있)
    };
    std::u32string before; // syllables before the mark (empty: any syllable); the syllables of an
                           // entry without a mark
    std::u32string after;  // syllables after the mark; empty for an entry without one
    Kind kind = Kind::Tense;
    int line = 0;         // in the text it was read from
    std::string written;  // the entry as written there
    bool grammar = false; // from the grammar lists (data/korean-grammar.txt), which serve any word,
                          // not from the lexicon of words (data/korean-lexicon.txt)

    bool marked() const { return kind < Kind::Adnominal; }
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
