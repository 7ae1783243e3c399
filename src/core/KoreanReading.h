#pragma once

#include <string>
#include <string_view>

namespace sorvanto {

// Korean text (UTF-8) with what is written in digits and "%" spelled out in Hangul as a Korean reads
// it aloud; everything else is copied unchanged, malformed bytes included.
//
// - A number before a counter that counts in native numerals (시 hours, 시간, 명, 개, 살, 잔, 병, 장,
//   마리, 번째 and the like) is read in them, from 1 to 99 (hours 1 to 12): 7시 → 일곱시, 2명 → 두명,
//   20살 → 스무살, 1번째 → 첫번째. Every other number is Sino-Korean: 1인분 → 일인분, 250 → 이백오십,
//   1000위안 → 천위안, 10000 → 만, 3.5 → 삼점오, 1,000 → 천; the months 6월 and 10월 are 유월 and 시월.
//   A number that opens with 0 (a phone or room number), a part of a phone number written with hyphens
//   (02-123-4567), a public service's number alone or before a particle (119에 → 일일구에, 1330번), or
//   one too long to read as one is read digit by digit, 0 as 공.
// - A number is one word: nothing is put between its parts, and the space or its absence between
//   it and its counter stays as written.
// - "%" is read as 퍼센트. Full-width digits and "％" are read as their ASCII twins.
// - Latin letters are kept as written: a Korean names them in English or by a loanword, which their
//   spelling does not tell, and no sound rule reaches across them.
std::string spellOutSymbols(std::string_view korean);

} // namespace sorvanto
