#pragma once

#include "core/Hangul.h"
#include "core/KoreanLexicon.h"

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// The classes of rule the pronunciation applies, for a trace of what it did.
enum class PronunciationRule {
    SymbolReading,      // digits and % read out in Hangul
    UiReading,          // 흰 [힌]: ㅢ after a written consonant is [ㅣ]
    Neutralisation,     // a final said as its representative sound, a double final as one
    Liaison,            // a final moves on to the vowel after it, within a word
    LiaisonAcrossWords, // 못 알아듣겠어요 [모다라듣께써요], 겉옷 [거돋]: over a word's start
    HDeletion,          // 좋아요 [조아요], 많이 [마니]
    Palatalisation,     // 같이 [가치], 굳이 [구지]
    Aspiration,         // 좋고 [조코], 축하 [추카], 못해요 [모태요]
    Nasalisation, // 감사합니다 [감사함니다], 종로 [종노], 협력 [혐녁], 의견란 [의견난]
    Lateralisation,         // 신라 [실라], 연락처 [열락처]
    TensificationObstruent, // 국밥 [국빱]
    TensificationStem,      // 앉고 [안꼬], 넓게 [널께]: after a verb stem's ㄴ ㅁ ㄼ ㄾ
    TensificationAdnominal, // 할 것을 [할꺼슬], 할게요 [할께요]
    TensificationSinoL,     // 출장 [출짱]: ㄹ + ㄷ ㅅ ㅈ in Sino-Korean words
    LexicalTensification, // 술잔 [술짠], 냇가 [내까]: 사잇소리 and other tensification a word decides
    NInsertion,           // 지하철역 [지하철력], 솜이불 [솜니불]
    JyeoReading,          // 가져 [가저]: 져 쪄 쳐 are said [저 쩌 처]
    Count
};

// One change a row of the rule table made to a pair of neighbouring syllables: the row's article, the
// pair as written (a space between them where they are two words) and as said once the row was done.
struct PronunciationStep {
    std::string_view article;
    std::string written;
    std::string said;
};

// What one pronunciation did: the classes of rule that changed something, each change with the row
// that made it, and the lexicon entries that decided something no rule would have.
struct PronunciationTrace {
    std::bitset<static_cast<std::size_t>(PronunciationRule::Count)> rules;
    std::vector<PronunciationStep> steps;    // in the order they were made
    std::vector<std::size_t> lexiconEntries; // indices into the lexicon's entries(), in the order used

    bool fired(PronunciationRule rule) const { return rules.test(static_cast<std::size_t>(rule)); }
};

// A syllable as it is said, and what the romanization needs to know of how it was written.
struct SpokenSyllable {
    HangulSyllable sound;
    bool tensified = false; // its initial is tense by a rule, not by its spelling
    bool spelledUi = false; // its vowel is a written ㅢ said [ㅣ]
    // In a noun, the final ㄱ ㄷ ㅂ that this syllable's aspirated initial took in with its written ㅎ
    // (백화점 [배콰점]): the romanization writes the two apart (baekhwajeom). None elsewhere.
    Consonant nounFinal = Consonant::None;
};

// A piece of pronounced text: a syllable, or text kept as written (a space between words, punctuation,
// other scripts, malformed bytes). A space between two words that a rule has run together is kept
// too, marked `runOver`: the pronunciation leaves it out, the romanization keeps it.
struct SpokenPiece {
    std::optional<SpokenSyllable> syllable;
    std::string text;
    bool runOver = false;
};

// The standard pronunciation of Korean text (표준 발음법, chapters 4 to 7), written in Hangul.
//
// Digits and "%" are first read out (spellOutSymbols). Then, within each stretch of
// text between two marks that are not Hangul or spaces, the rules run from left to right over every
// pair of neighbouring syllables: no rule reaches across punctuation, a "/" or ";" between
// alternatives, or anything else that is not Hangul, and those marks are kept as written. The rules
// and their order are one table (KoreanRules.cpp): each pair goes through it from the top, and a
// rule that settles the pair ends it there.
//
// Within a word every rule applies. Across a space, only what the standard says of words said as one
// phrase: a final said [ㄱ ㄷ ㅂ] before a word that begins with a vowel moves on as that sound
// (못 알아듣겠어요 [모다라듣께써요]; not before ㅣ or a y-vowel, where the standard inserts ㄴ only
// optionally, except for 있-); aspiration (못 해요 [모태요]), nasalisation (한국 내 [한궁내]),
// tensification after an obstruent and after the adnominal -(으)ㄹ (할 것을 [할꺼슬]), and ㄴ inserted
// after the adnominal -(으)ㄹ before ㅣ or a y-vowel (내릴 역을 [내릴려글]). Two words a rule
// has joined are written as one, as the standard writes them (the pieces keep the space between them,
// marked as run over); elsewhere the space stays, also after a ㄴ ㄹ ㅁ before a vowel, which sounds as
// written either way.
//
// Where the standard allows two readings, the first is taken: 냇가 [내까], 의 [의] everywhere but
// after a written consonant (희 [히]). 맛있어요 is [마시써요], the reading the standard also allows
// and everyone uses. What only the word decides comes from the lexicon.
class KoreanPronouncer {
public:
    explicit KoreanPronouncer(const KoreanLexicon& lexicon);

    // Never throws for any input, malformed UTF-8 included.
    std::vector<SpokenPiece> analyse(std::string_view korean, PronunciationTrace* trace = nullptr) const;
    std::string pronounce(std::string_view korean, PronunciationTrace* trace = nullptr) const;

private:
    const KoreanLexicon& lexicon_;
};

// What separates two written words: a space, a TAB, a no-break or an ideographic space.
bool isWordSpace(char32_t c);

// The pieces written out: syllables in Hangul, the rest as it was.
std::string spokenText(const std::vector<SpokenPiece>& pieces);

} // namespace sorvanto
