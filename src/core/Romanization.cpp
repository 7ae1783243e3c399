#include "core/Romanization.h"

#include "core/KoreanLexicon.h"
#include "core/KoreanPronouncer.h"
#include "core/KoreanReading.h"
#include "core/Utf8.h"

#include <array>

namespace sorvanto {

namespace {

using C = Consonant;

constexpr std::array<std::string_view, 21> kVowels{"a",  "ae", "ya", "yae", "eo", "e",  "yeo",
                                                   "ye", "o",  "wa", "wae", "oe", "yo", "u",
                                                   "wo", "we", "wi", "yu",  "eu", "ui", "i"};

std::string_view initialLetters(Consonant c, bool afterL)
{
    switch (c) {
    case C::G:
        return "g";
    case C::GG:
        return "kk";
    case C::N:
        return "n";
    case C::D:
        return "d";
    case C::DD:
        return "tt";
    case C::L:
        return afterL ? "l" : "r";
    case C::M:
        return "m";
    case C::B:
        return "b";
    case C::BB:
        return "pp";
    case C::S:
        return "s";
    case C::SS:
        return "ss";
    case C::J:
        return "j";
    case C::JJ:
        return "jj";
    case C::Ch:
        return "ch";
    case C::K:
        return "k";
    case C::T:
        return "t";
    case C::P:
        return "p";
    case C::H:
        return "h";
    default:
        return "";
    }
}

// A final by its sound; a pronounced form has only the seven, but any final is read as it sounds.
std::string_view finalLetters(Consonant first, Consonant second)
{
    switch (representative(first, second)) {
    case C::G:
        return "k";
    case C::N:
        return "n";
    case C::D:
        return "t";
    case C::L:
        return "l";
    case C::M:
        return "m";
    case C::B:
        return "p";
    case C::Ng:
        return "ng";
    default:
        return "";
    }
}

// Text beside the romanization in the Latin alphabet's own forms: full-width punctuation (！？，) as
// its ASCII twin and the ideographic space as a space. Everything else, malformed bytes included, as is.
std::string latinForms(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    walkUtf8(text, [&](const Utf8Step& step, std::string_view bytes) {
        if (step.valid && halfWidth(step.character) != step.character)
            out.push_back(static_cast<char>(halfWidth(step.character)));
        else
            out.append(bytes);
    });
    return out;
}

// `nounsApart`: a noun's ㄱ ㄷ ㅂ + ㅎ written apart, as the written romanization has it, not as heard.
std::string romanize(const std::vector<SpokenPiece>& pieces, bool nounsApart)
{
    std::string out;
    bool afterL = false;
    for (const SpokenPiece& piece : pieces) {
        if (!piece.syllable) {
            out += latinForms(piece.text);
            afterL = false;
            continue;
        }
        const SpokenSyllable& spoken = *piece.syllable;
        const HangulSyllable& s = spoken.sound;
        if (nounsApart && spoken.nounFinal != C::None) {
            out += finalLetters(spoken.nounFinal, C::None);
            out += 'h';
        } else {
            out += initialLetters(spoken.tensified ? plainOf(s.initial) : s.initial, afterL);
        }
        out += spoken.spelledUi ? std::string_view("ui") : kVowels[static_cast<std::size_t>(s.vowel)];
        out += finalLetters(s.final, s.final2);
        afterL = s.final == C::L && s.final2 == C::None;
    }
    return out;
}

} // namespace

std::string romanizePronounced(std::string_view pronounced)
{
    std::vector<SpokenPiece> pieces;
    walkUtf8(pronounced, [&](const Utf8Step& step, std::string_view bytes) {
        if (const auto syllable = step.valid ? decomposeHangul(step.character) : std::nullopt)
            pieces.push_back({SpokenSyllable{*syllable, false, false, Consonant::None}, {}});
        else
            pieces.push_back({std::nullopt, std::string(bytes)});
    });
    return romanize(pieces, false);
}

std::string romanizeKorean(std::string_view korean)
{
    // Numbers are read out first, over the whole text, as a counter after a space decides how
    // (7 시 is 일곱 시); what is left is then romanized one written word at a time, each from its own
    // pronunciation, so no sound crosses a word space.
    const std::string spelled = spellOutSymbols(korean);
    const KoreanPronouncer pronouncer(KoreanLexicon::builtIn());
    std::string out;
    std::string word;
    walkUtf8(spelled, [&](const Utf8Step& step, std::string_view bytes) {
        if (!step.valid || !isWordSpace(step.character)) {
            word += bytes;
            return;
        }
        out += romanize(pronouncer.analyse(word), true);
        out += latinForms(bytes);
        word.clear();
    });
    out += romanize(pronouncer.analyse(word), true);
    return out;
}

std::string romanizeConnectedSpeech(std::string_view korean)
{
    return romanize(KoreanPronouncer(KoreanLexicon::builtIn()).analyse(korean), false);
}

} // namespace sorvanto
