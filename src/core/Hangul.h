#pragma once

#include <cstdint>
#include <optional>

namespace sorvanto {

// The consonants of Hangul as sounds. As an initial, the letter ㅇ is silent and is None; as a final
// it is Ng.
enum class Consonant : std::uint8_t { None, G, GG, N, D, DD, L, M, B, BB, S, SS, Ng, J, JJ, Ch, K, T, P, H };

// The vowels in the order of the Unicode syllable blocks: ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ
// ㅠ ㅡ ㅢ ㅣ.
enum class Vowel : std::uint8_t {
    A,
    Ae,
    Ya,
    Yae,
    Eo,
    E,
    Yeo,
    Ye,
    O,
    Wa,
    Wae,
    Oe,
    Yo,
    U,
    Wo,
    We,
    Wi,
    Yu,
    Eu,
    Ui,
    I
};

// One syllable block taken apart. A double final (ㄳ ㄵ ㄶ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅄ) is its two letters in
// `final` and `final2`; a single final leaves `final2` None.
struct HangulSyllable {
    Consonant initial = Consonant::None;
    Vowel vowel = Vowel::A;
    Consonant final = Consonant::None;
    Consonant final2 = Consonant::None;

    friend bool operator==(const HangulSyllable&, const HangulSyllable&) = default;
};

// The parts of a precomposed syllable (U+AC00..U+D7A3), none for any other character.
std::optional<HangulSyllable> decomposeHangul(char32_t character);

// The precomposed syllable of the parts. An initial that cannot begin a block (Ng) is written ㅇ; a
// final that cannot end one (a pair the script has no letter for, or a tense ㄸ ㅃ ㅉ) is dropped.
char32_t composeHangul(const HangulSyllable& syllable);

// The tense consonant of a plain one that has one (ㄱ ㄷ ㅂ ㅅ ㅈ → ㄲ ㄸ ㅃ ㅆ ㅉ), and back; any other
// consonant is its own.
Consonant tenseOf(Consonant c);
Consonant plainOf(Consonant c);

// ㄱ ㄷ ㅂ ㅅ ㅈ: the consonants that have a tense twin.
bool isTensable(Consonant c);

// The aspirated consonant of ㄱ ㄷ ㅂ ㅈ (ㅋ ㅌ ㅍ ㅊ), as ㅎ makes them; any other consonant is its own.
Consonant aspirateOf(Consonant c);

// The nasal said in place of the obstruent sounds ㄱ ㄷ ㅂ (ㅇ ㄴ ㅁ); any other consonant is its own.
Consonant nasalOf(Consonant c);

// ㄱ ㄷ ㅂ, the obstruents a final is said as.
bool isObstruentSound(Consonant c);

// The sound a final is said as before a consonant or a pause: one of the seven ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ and Ng
// (표준 발음법 9항); of a double final, the one of its two letters said (10항, 11항: ㄺ ㄻ ㄿ the second,
// the others the first).
Consonant representative(Consonant final);
Consonant representative(Consonant first, Consonant second);

constexpr bool isHangulSyllable(char32_t c)
{
    return c >= 0xAC00 && c <= 0xD7A3;
}

} // namespace sorvanto
