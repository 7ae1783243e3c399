#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// The standard pronunciation of Korean text (UTF-8), written in Hangul: 감사합니다 → 감사함니다,
// 못 알아듣겠어요 → 모다라듣께써요, 7시에 → 일곱시에. Everything that is not Korean passes through as
// it is, and marks between alternatives ("/", ";", "\") and other punctuation stay where they are.
// Uses the lexicon built into the program. Never throws, for any input, malformed UTF-8 included.
// The rules are described in core/KoreanPronouncer.h.
std::string pronounceKorean(std::string_view korean);

} // namespace sorvanto
