#include "EspeakInput.h"

#include <gtest/gtest.h>

namespace {

struct InputCase {
    const char* pronounced;
    const char* expected;
};

class EspeakInput : public testing::TestWithParam<InputCase> {};

TEST_P(EspeakInput, GivesPhonemesOnlyWhereEspeakWouldSayTheHangulWrong)
{
    EXPECT_EQ(sorvanto::espeakInput(GetParam().pronounced), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TextHandling, EspeakInput,
    testing::Values(InputCase{"감사합니다！", "감사합니다!"}, // full-width mark
                    InputCase{"사모님,", "사모님"},           // a trailing comma would only add a pause
                    InputCase{"안녕히 계세요!\\안녕히 가세요!", "안녕히 계세요! 안녕히 가세요!"},
                    InputCase{"배표/차표", "배표. 차표"}, // not "slash"
                    InputCase{"가 ; 나", "가. 나"}, InputCase{"잘 지내요.  ", "잘 지내요."},
                    InputCase{"미스터\u00a0", "미스터"}, InputCase{"", ""}));

// Pronounced forms espeak-ng says right from their Hangul.
INSTANTIATE_TEST_SUITE_P(
    StaysHangul, EspeakInput,
    testing::Values(InputCase{"감사함니다", "감사함니다"}, // its [m n] as written
                    InputCase{"할라봉", "할라봉"},         // ㄹㄹ as its lateral [l]
                    InputCase{"바비", "바비"}, // lenis ㅂ and ㅈ after liaison: voiced [b], [dZ;]
                    InputCase{"이저", "이저"}, InputCase{"조아요", "조아요"},
                    InputCase{"기억", "기억"})); // ㄱ at a word's start [g], at its end [q], said unreleased

INSTANTIATE_TEST_SUITE_P(
    PutRight, EspeakInput,
    testing::Values(
        // A plain ㄱ before a vowel: [g], not the [q] of ㄲ.
        InputCase{"여기", "[[j'@gi]]"}, InputCase{"한국", "[[h'anguq]]"}, InputCase{"가게", "[[g'age]]"},
        // ㄲ: the tense velar [k-], not the uvular [q-].
        InputCase{"까치", "[[k-'atShi]]"}, InputCase{"학꾜", "[[h'aqk-jo]]"},
        // A final ㄷ: [t-], not a voiced [d-].
        InputCase{"몯", "[[;m'ot-]]"}, InputCase{"읻따", "[['it-t-a]]"},
        // ㅅ, ㅆ before ㅣ or a y-vowel: [S;].
        InputCase{"시계", "[[S;'igje]]"}, InputCase{"씨", "[[S;'i]]"}, InputCase{"샤워", "[[S;j'aw@]]"},
        // The stress of every syllable is espeak-ng's own: primary on the first, then
        // secondary on every other one, diminished between.
        InputCase{"모다라듣께써요", "[[;m'od%%a*,,ad%%u-t-k-,,es-%%@j,,o]]"},
        // A final ㄱ, ㄷ, ㅂ that espeak-ng runs into the vowel starting the next word:
        // voiced, as inside a word. Before a consonant or a pause it stays.
        InputCase{"한복 이브면", "[[h'anbog]] 이브면"}, InputCase{"몯 이써요", "[[;m'od]] 이써요"},
        InputCase{"밥  이써요", "[[p'ab]] 이써요"}, InputCase{"밥, 이써요", "밥, 이써요"},
        InputCase{"약 주세요", "약 주세요"},
        // Names that would run together ("k" "h" is "kh") are written apart.
        InputCase{"부엌하고", "[[pu'@k|h%%ag,,o]]"}));

// Only a word espeak-ng takes on its own: anything else joined to it changes how it reads the whole.
INSTANTIATE_TEST_SUITE_P(
    Words, EspeakInput,
    testing::Values(InputCase{"여기 있어요?", "[[j'@gi]] 있어요?"},
                    InputCase{"여기/거기", "[[j'@gi]]. [[g'@gi]]"}, InputCase{"  여기, ", "[[j'@gi]]"},
                    InputCase{"아기?!", "[['agi]]?!"}, InputCase{"아기-아기", "아기-아기"},
                    InputCase{"아기.아기", "아기.아기"}, InputCase{"가기TV 가기", "가기TV [[g'agi]]"},
                    // espeak-ng cuts up a longer word by itself.
                    InputCase{"가가가가가가가가가가가가가가가가가가가가가",
                              "가가가가가가가가가가가가가가가가가가가가가"},
                    InputCase{"나뭇가지", "나뭇가지"})); // espeak-ng says it from its own word list

} // namespace
