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

// The Revised Romanization of Korean text as written, one written word at a time: each word from its
// own standard pronunciation (pronounceKorean of the word alone), with the sound changes inside it
// and none across a word space, so the whole text is its words' romanizations joined by its own
// spaces (못 알아듣겠어요 → mot aradeutgesseoyo, 쇼핑백 하나 → syopingbaek hana). What the
// romanization writes from the spelling: tensification that the rules made is not written (출장
// [출짱] → chuljang), a ㅢ said [ㅣ] is still ui (흰색 [힌색] → huinsaek), and in the nouns the lexicon
// names, a ㄱ ㄷ ㅂ before ㅎ is written apart from it (백화점 [배콰점] → baekhwajeom, 축하 → chukha).
// Never throws, for any input, malformed UTF-8 included.
std::string romanizeKorean(std::string_view korean);

// The text romanized as it is said in one breath: the sound that moves over a word space is written
// after it (못 알아듣겠어요 [모다라듣께써요] → mo daradeutgesseoyo), and a noun's ㄱ ㄷ ㅂ + ㅎ as the one
// aspirate heard (baekwajeom): as a listener hears it. The find bar takes this form too. Otherwise as
// romanizeKorean.
std::string romanizeConnectedSpeech(std::string_view korean);

} // namespace sorvanto
