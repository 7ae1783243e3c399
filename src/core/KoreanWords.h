#pragma once

#include "core/WordSet.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// What the pronunciation rules may ask of a word's structure, taken from a public word list and the
// Korean readings of the Han characters (tools/words/reduce-word-list, at build time): which
// syllables are Sino-Korean, which words are nouns and which verb stems end in ㄹ, ㄴ or ㅁ. Only the
// few tables the rules consult are kept.
class KoreanWords {
public:
    // Reads "<table> <word>" lines; a line of an unknown table is left out.
    static KoreanWords parse(std::string_view text);
    // The tables built into the program.
    static const KoreanWords& builtIn();

    // A syllable that is the reading of a Han character (갈, 등), so may belong to a Sino-Korean word.
    bool isSinoKorean(char32_t syllable) const;
    // Whether the first `length` syllables of `word` are a verb or adjective stem in ㄹ (놀-, 만들-), or
    // in ㄴ ㅁ (안-, 숨-), with an ending after it: the word is no noun that begins with the same
    // syllables (팔자 八字, 참고 參考).
    bool isLStemBeforeEnding(std::u32string_view word, std::size_t length) const;
    bool isNasalStemBeforeEnding(std::u32string_view word, std::size_t length) const;
    // Whether `word` begins with a noun that is such a stem in ㄴ ㅁ and a syllable more (감지 感知).
    bool beginsWithNounAfterNasalStem(std::u32string_view word, std::size_t length) const;
    // Whether `word` is the adnominal -(으)ㄹ form of a verb (먹을, 만들, 마실) and nothing else: not a noun
    // or an adverb of the same spelling (물, 잘).
    bool isAdnominal(std::u32string_view word) const;
    // Whether `word` is the adnominal -을 form of a verb that is a noun with the particle 을 too (먹을: 먹
    // "ink"), which only the word after it can tell.
    bool isAdnominalOrObject(std::u32string_view word) const;
    // Whether `syllables` are a head of compounds that takes 사잇소리 (28항: 바닥, 소리, 가루).
    bool isHead(std::u32string_view syllables) const;
    // Whether `syllables` are a noun of two syllables made of a Sino-Korean and a native noun (산새 山새,
    // 술잔 술盞), which may take 사잇소리 though both syllables read as Han characters.
    bool isMixedCompound(std::u32string_view syllables) const;
    // Whether `syllables` are a noun of the word list, or (isNounOrRoot) also the root of a verb or
    // adjective in -하다 that ends in a final (민감하다), which takes the suffixes a noun takes.
    bool isNoun(std::u32string_view syllables) const;
    bool isNounOrRoot(std::u32string_view syllables) const;
    // Whether the boundary before word[at] is inside a noun that holds a final ㄱ ㄷ ㅂ before it and a
    // ㅎ after it (집합, 입학식): the romanization writes the two apart.
    bool isNounWithH(std::u32string_view word, std::size_t at) const;

private:
    std::u32string sino_;
    WordSet lStems_, nasalStems_, lNouns_, nasalNouns_, nouns_, adnominals_, adnominalsOrObjects_, roots_,
        heads_, mixed_;
    std::vector<std::u32string> nounsWithH_;
};

// The tables' text, made at build time (tools/words).
extern const char kKoreanWordTablesText[];
extern const std::size_t kKoreanWordTablesTextSize;

} // namespace sorvanto
