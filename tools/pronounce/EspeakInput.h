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
std::string espeakInput(std::string_view pronounced);

} // namespace sorvanto
