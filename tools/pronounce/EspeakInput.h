#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// The text the voice generator hands espeak-ng's Korean voice for one Korean half, given in its
// pronounced form (UTF-8 Hangul, as the pronunciation rules write it).
//
// The marks between alternatives ("/", ";", "\") become a sentence break, since espeak-ng reads them
// out as words; trailing spaces and a trailing comma are dropped, as they would only add a pause;
// full-width punctuation becomes its ASCII twin and every other space a plain one.
//
// A word that espeak-ng would say wrong from its Hangul (see EspeakHangulWord.h: a plain ㄱ before a
// vowel, ㄲ, a final ㄷ, ㅅ before ㅣ, a final ㄱ ㄷ ㅂ run into the vowel of the next word) is given as
// espeak-ng's inline phonemes instead, "[[j'@gi]]" for 여기: the whole word, in espeak-ng's own
// reading with only those sounds put right, so it keeps the stress and timing the Hangul would get.
// Every other word stays Hangul. Only a word espeak-ng takes on its own is changed: one between
// spaces or the text's ends, punctuation that ends a clause allowed after it.
std::string espeakInput(std::string_view pronounced);

} // namespace sorvanto
