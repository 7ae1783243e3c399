/*
 * Takes syllable blocks apart and builds them by arithmetic on their code points, and maps
 * consonants to related sounds. decomposeHangul() and composeHangul() share two tables in which an
 * entry's position is part of the code point, so reordering one breaks both. The sound mappings
 * return a consonant they do not list unchanged.
 */
#include "core/Hangul.h"

#include <array>
#include <utility>

namespace sorvanto {

namespace {

using C = Consonant;

// In the order Unicode numbers the initials; None, at 11, is the silent one.
constexpr std::array<Consonant, 19> kInitials{C::G,  C::GG, C::N, C::D,  C::DD,   C::L, C::M,
                                              C::B,  C::BB, C::S, C::SS, C::None, C::J, C::JJ,
                                              C::Ch, C::K,  C::T, C::P,  C::H};

// In the order Unicode numbers the finals; position 0 is a block without one.
constexpr std::array<std::pair<Consonant, Consonant>, 28> kFinals{{
    {C::None, C::None}, {C::G, C::None},  {C::GG, C::None}, {C::G, C::S},     {C::N, C::None},
    {C::N, C::J},       {C::N, C::H},     {C::D, C::None},  {C::L, C::None},  {C::L, C::G},
    {C::L, C::M},       {C::L, C::B},     {C::L, C::S},     {C::L, C::T},     {C::L, C::P},
    {C::L, C::H},       {C::M, C::None},  {C::B, C::None},  {C::B, C::S},     {C::S, C::None},
    {C::SS, C::None},   {C::Ng, C::None}, {C::J, C::None},  {C::Ch, C::None}, {C::K, C::None},
    {C::T, C::None},    {C::P, C::None},  {C::H, C::None},
}};

// A block's code point is kFirst + (initial * kVowels + vowel) * kFinalsCount + final.
constexpr char32_t kFirst = 0xAC00;
constexpr int kVowels = 21;
constexpr int kFinalsCount = 28;

} // namespace

std::optional<HangulSyllable> decomposeHangul(char32_t character)
{
    if (!isHangulSyllable(character))
        return std::nullopt;
    // For 한, U+D55C, the index is 10588: 10588 / 588 = 18 is H, 378 % 21 = 0 is A, and 10588 % 28
    // = 4 is N.
    const auto index = static_cast<int>(character - kFirst);
    const int initial = index / (kVowels * kFinalsCount);
    const int vowel = (index / kFinalsCount) % kVowels;
    const auto [final1, final2] = kFinals[static_cast<std::size_t>(index % kFinalsCount)];
    return HangulSyllable{kInitials[static_cast<std::size_t>(initial)], static_cast<Vowel>(vowel), final1,
                          final2};
}

char32_t composeHangul(const HangulSyllable& syllable)
{
    // Stays at the silent letter when the table holds no such initial, as for Ng.
    int initial = 11; // ㅇ
    for (std::size_t i = 0; i < kInitials.size(); ++i) {
        if (kInitials[i] == syllable.initial)
            initial = static_cast<int>(i);
    }
    // Stays 0, no final, when the pair is not in the table. B with S gives 18, DD alone gives 0.
    int final = 0;
    for (std::size_t i = 0; i < kFinals.size(); ++i) {
        if (kFinals[i] == std::pair{syllable.final, syllable.final2})
            final = static_cast<int>(i);
    }
    return kFirst + static_cast<char32_t>(
                        (initial * kVowels + static_cast<int>(syllable.vowel)) * kFinalsCount + final);
}

Consonant tenseOf(Consonant c)
{
    switch (c) {
    case C::G:
        return C::GG;
    case C::D:
        return C::DD;
    case C::B:
        return C::BB;
    case C::S:
        return C::SS;
    case C::J:
        return C::JJ;
    default:
        return c;
    }
}

Consonant plainOf(Consonant c)
{
    switch (c) {
    case C::GG:
        return C::G;
    case C::DD:
        return C::D;
    case C::BB:
        return C::B;
    case C::SS:
        return C::S;
    case C::JJ:
        return C::J;
    default:
        return c;
    }
}

// Must name the same consonants as tenseOf() changes.
bool isTensable(Consonant c)
{
    return c == C::G || c == C::D || c == C::B || c == C::S || c == C::J;
}

// S has no case here, though it has one in tenseOf().
Consonant aspirateOf(Consonant c)
{
    switch (c) {
    case C::G:
        return C::K;
    case C::D:
        return C::T;
    case C::J:
        return C::Ch;
    case C::B:
        return C::P;
    default:
        return c;
    }
}

Consonant nasalOf(Consonant c)
{
    switch (c) {
    case C::G:
        return C::Ng;
    case C::D:
        return C::N;
    case C::B:
        return C::M;
    default:
        return c;
    }
}

// The same three that nasalOf() changes. A written final such as K counts only once
// representative() has made it G.
bool isObstruentSound(Consonant c)
{
    return c == C::G || c == C::D || c == C::B;
}

// DD, BB and JJ would pass unchanged, but kFinals has no block ending in them.
Consonant representative(Consonant c)
{
    switch (c) {
    case C::GG:
    case C::K:
        return C::G;
    case C::T:
    case C::S:
    case C::SS:
    case C::J:
    case C::Ch:
    case C::H:
        return C::D;
    case C::P:
        return C::B;
    default:
        return c;
    }
}

// ㄿ gives B directly, the sound its second letter P is reduced to. A pair such as B with S falls
// through to its first letter, B.
Consonant representative(Consonant first, Consonant second)
{
    if (second == C::None)
        return representative(first);
    if (first == C::L && second == C::G)
        return C::G;
    if (first == C::L && second == C::M)
        return C::M;
    if (first == C::L && second == C::P)
        return C::B;
    return representative(first); // ㄳ ㄵ ㄶ ㄼ ㄽ ㄾ ㅀ ㅄ keep the first
}

} // namespace sorvanto
