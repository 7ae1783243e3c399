#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// The Revised Romanization of Korean (2000), lower case, of text already in its pronounced form
// (pronounceKorean): 감사함니다 → gamsahamnida, 실라 → silla, 가치 → gachi. ㄱ ㄷ ㅂ are g d b before a
// vowel and k t p at the end of a syllable, ㄹ is r before a vowel, l at the end and ll doubled.
// Spaces, punctuation, the "/" and ";" between alternatives and everything else that is not Hangul
// are kept as they are (annyeonghaseyo!), but full-width punctuation is written in its ASCII form
// (감사함니다！ → gamsahamnida!), as it stands in Latin text. A tense consonant is written tense (kk, tt, pp,
// ss, jj): from the pronounced form alone one cannot tell tensification from spelling.
std::string romanizePronounced(std::string_view pronounced);

// The romanization of Korean text as written: romanizePronounced(pronounceKorean(korean)), but
// with what the romanization writes from the spelling: tensification that the rules made is not
// written (출장 [출짱] → chuljang), a ㅢ said [ㅣ] is still ui (흰색 [힌색] → huinsaek), and every word
// space of the writing stays, also where the speech runs two words together; the sound that moves
// over the space is written after it, as it is said (못 알아듣겠어요 [모다라듣께써요] → mo
// daradeutgesseoyo).
// The romanization's exception for nouns, whose ㄱ ㄷ ㅂ + ㅎ it keeps apart (묵호 Mukho), is not
// made: the word class is not known, so 축하 is chuka as it is said.
// Never throws, for any input, malformed UTF-8 included.
std::string romanizeKorean(std::string_view korean);

} // namespace sorvanto
