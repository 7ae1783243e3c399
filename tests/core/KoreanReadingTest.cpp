// Digits, Latin letters and % as a Korean reads them aloud, before the pronunciation rules.

#include "core/KoreanReading.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* written;
    const char* read;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.written << " → " << c.read;
}

class Reading : public testing::TestWithParam<Case> {};

TEST_P(Reading, AsSaidAloud)
{
    EXPECT_EQ(sorvanto::spellOutSymbols(GetParam().written), GetParam().read);
}

// Native numerals before the counters that take them, 1 to 99 (hours to 12); the space or its
// absence before the counter stays.
INSTANTIATE_TEST_SUITE_P(NativeCounters, Reading,
                         testing::Values(Case{"3시", "세시"}, Case{"12시에", "열두시에"},
                                         Case{"13시", "십삼시"}, Case{"1시간", "한시간"}, Case{"2명", "두명"},
                                         Case{"3 명", "세 명"}, Case{"4개", "네개"}, Case{"20살", "스무살"},
                                         Case{"21살", "스물한살"}, Case{"99마리", "아흔아홉마리"},
                                         Case{"100명", "백명"}, Case{"1번째", "첫번째"},
                                         Case{"2번째", "두번째"}, Case{"11번째", "열한번째"},
                                         Case{"3개월", "삼개월"}));

// Sino-Korean everywhere else, with no break inside a number.
INSTANTIATE_TEST_SUITE_P(SinoKorean, Reading,
                         testing::Values(Case{"0", "영"}, Case{"10", "십"}, Case{"11", "십일"},
                                         Case{"101", "백일"}, Case{"250이에요", "이백오십이에요"},
                                         Case{"1000위안", "천위안"}, Case{"5분", "오분"}, Case{"3층", "삼층"},
                                         Case{"10000", "만"}, Case{"12345", "만이천삼백사십오"},
                                         Case{"100000000", "일억"}, Case{"200010000", "이억만"},
                                         Case{"1,500원", "천오백원"}, Case{"3.5", "삼점오"},
                                         Case{"2.05", "이점영오"}));

// Read digit by digit: a number that opens with 0, or one too long to say as a number.
INSTANTIATE_TEST_SUITE_P(DigitByDigit, Reading,
                         testing::Values(Case{"010", "공일공"},
                                         Case{"12345678901234567", "일이삼사오육칠팔구공일이삼사오육칠"}));

// % as 퍼센트, full-width forms as their ASCII twins; Latin letters, a comma or full stop that is no
// part of a number, and everything else, stay.
INSTANTIATE_TEST_SUITE_P(Symbols, Reading,
                         testing::Values(Case{"TV", "TV"}, Case{"ktx3", "ktx삼"}, Case{"50%", "오십퍼센트"},
                                         Case{"７시", "일곱시"}, Case{"ＯＫ", "ＯＫ"}, Case{"5, 6", "오, 육"},
                                         Case{"1,50", "일,오십"}, Case{"1.", "일."},
                                         Case{"감사합니다！", "감사합니다！"},
                                         Case{"\xFF"
                                              "1\xE2\x82",
                                              "\xFF"
                                              "일\xE2\x82"}));

} // namespace
