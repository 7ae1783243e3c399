#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// One word of Hangul as espeak-ng's Korean voice (espeak-ng 1.51) says it, in the phoneme mnemonics
// of its Korean phoneme table, with the stress of every syllable marked: "'" primary, ",," secondary,
// "%%" diminished, no mark unstressed. Given to espeak-ng inline as "[[...]]", such a text sounds
// exactly as the Hangul does.
//
// espeak-ng reads Hangul letter by letter (jamo) with the rules of its Korean dictionary and then
// stresses the word; espeakReading() repeats both. (The dictionary also lists a few compounds
// spelled with a final ㅅ, which espeak-ng says from their entry instead; their reading here is the
// rules' one.)
//
// correctedEspeakReading() is the same reading with the sounds put right that espeak-ng says wrong in
// a word already written as it is pronounced:
//   - a plain ㄱ before a vowel: espeak-ng says the uvular [q], its sound for ㄲ too, so 여기 is heard
//     as 여끼; it becomes [g] (the voice says a ㄱ at the start of a word as [g] already);
//   - ㄲ: espeak-ng says the same uvular [q]; it becomes the voice's tense velar [k-], which it says
//     itself for a ㄱ after a stop;
//   - ㄷ at the end of a syllable: espeak-ng says a voiced, released [d]; it becomes the [t-] the voice
//     says for the other finals that sound [t] (옷, 있, 밭), all of which are written ㄷ once
//     pronounced;
//   - ㅅ and ㅆ before ㅣ or a y-vowel: espeak-ng says [s]; they become the alveolo-palatal [S;];
//   - with `runsIntoVowel`, when the next word starts with a vowel and nothing but a space comes
//     between: espeak-ng runs the two words together without a pause, releasing a final ㄱ, ㄷ or ㅂ
//     into that vowel as [q], [d-] or a voiceless [p]; joined to a vowel, they are said as inside a
//     word, [g], [d] and [b].
// Elsewhere a final ㄱ stays the voice's [q]: a final is said unreleased, and the voice's [k] adds a
// longer release than its [q]. Every corrected sound is a consonant, so the stress stays espeak-ng's
// own.
//
// `word` holds Hangul syllables (U+AC00..U+D7A3) only, as espeak-ng sees one word: nothing else
// joined to it. Both readings are equal when espeak-ng says the word right.
std::string espeakReading(std::u32string_view word);
std::string correctedEspeakReading(std::u32string_view word, bool runsIntoVowel);

} // namespace sorvanto
