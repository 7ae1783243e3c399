// The Revised Romanization of Korean, on the examples its own rules give and a few more.

#include "core/Romanization.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* korean;
    const char* roman;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.korean << " → " << c.roman;
}

class FromSpelling : public testing::TestWithParam<Case> {};

TEST_P(FromSpelling, AsPronounced)
{
    EXPECT_EQ(sorvanto::romanizeKorean(GetParam().korean), GetParam().roman);
}

// The sound changes written; tensification not; ㅢ as ui even where it is said [ㅣ]; ㄱ ㄷ ㅂ ㄹ by
// their place in the syllable.
INSTANTIATE_TEST_SUITE_P(
    Rules, FromSpelling,
    testing::Values(Case{"신라", "silla"}, Case{"국물", "gungmul"}, Case{"좋고", "joko"},
                    Case{"백마", "baengma"}, Case{"종로", "jongno"}, Case{"왕십리", "wangsimni"},
                    Case{"별내", "byeollae"}, Case{"해돋이", "haedoji"}, Case{"굳히다", "guchida"},
                    Case{"놓다", "nota"}, Case{"잡혀", "japyeo"}, Case{"낳지", "nachi"},
                    Case{"압구정", "apgujeong"}, Case{"낙동강", "nakdonggang"}, Case{"팔당", "paldang"},
                    Case{"합정", "hapjeong"}, Case{"없어", "eopseo"}, Case{"광희문", "gwanghuimun"},
                    Case{"의원", "uiwon"}, Case{"구미", "gumi"}, Case{"옥천", "okcheon"},
                    Case{"월곶", "wolgot"}, Case{"벚꽃", "beotkkot"}, Case{"한밭", "hanbat"},
                    Case{"설악", "seorak"}, Case{"울릉", "ulleung"}, Case{"대관령", "daegwallyeong"},
                    Case{"아빠", "appa"}, Case{"찌개", "jjigae"}));

// Word by word: each written word from its own pronunciation, no sound moving over a space (꽃 위 is
// said [꼬뒤], 한국 내 [한궁내]). Punctuation and what is not Hangul kept; a counter after a space
// still decides how the number before it is read.
INSTANTIATE_TEST_SUITE_P(Text, FromSpelling,
                         testing::Values(Case{"좋은 밤!", "joeun bam!"}, Case{"밥/국", "bap/guk"},
                                         Case{"꽃 위", "kkot wi"}, Case{"할 것을", "hal geoseul"},
                                         Case{"한국 내", "hanguk nae"}, Case{"옷 한 벌", "ot han beol"},
                                         Case{"값 없이", "gap eopsi"}, Case{"밭\u3000아래", "bat arae"},
                                         Case{"술 주세요！", "sul juseyo!"}, Case{"你好, 국", "你好, guk"},
                                         Case{"7시", "ilgopsi"}, Case{"7 시", "ilgop si"}, Case{"", ""},
                                         Case{"\xFF국\xE2", "\xFFguk\xE2"}));

// In the nouns of the word list or the lexicon, ㄱ ㄷ ㅂ before ㅎ are written apart, in any word they
// stand in; elsewhere (a verb, an adjective, an adverb) the aspirate is written as it is said.
INSTANTIATE_TEST_SUITE_P(NounsWithH, FromSpelling,
                         testing::Values(Case{"백화점에서", "baekhwajeomeseo"},
                                         Case{"직항편", "jikhangpyeon"}, Case{"축하", "chukha"},
                                         Case{"각하", "gakha"}, Case{"먹히다", "meokida"},
                                         Case{"급히", "geupi"}, Case{"착한", "chakan"},
                                         Case{"좋고", "joko"}));

TEST(ConnectedSpeech, CarriesTheSoundOverTheSpace)
{
    EXPECT_EQ(sorvanto::romanizeConnectedSpeech("꽃 위"), "kko dwi");
    EXPECT_EQ(sorvanto::romanizeConnectedSpeech("한국 내"), "hangung nae");
    EXPECT_EQ(sorvanto::romanizeConnectedSpeech("옷 한 벌"), "o tan beol");
    EXPECT_EQ(sorvanto::romanizeConnectedSpeech("백화점"), "baekwajeom");
}

TEST(FromPronunciation, WritesWhatItSees)
{
    EXPECT_EQ(sorvanto::romanizePronounced("감사함니다"), "gamsahamnida");
    EXPECT_EQ(sorvanto::romanizePronounced("실라"), "silla");
    EXPECT_EQ(sorvanto::romanizePronounced("가치"), "gachi");
    // No spelling to tell it otherwise: tense is tense and 히 is hi.
    EXPECT_EQ(sorvanto::romanizePronounced("출짱"), "chuljjang");
    EXPECT_EQ(sorvanto::romanizePronounced("힌색"), "hinsaek");
    // Finals a pronounced form would not hold are read by their sound.
    EXPECT_EQ(sorvanto::romanizePronounced("닭 꽃"), "dak kkot");
    EXPECT_EQ(sorvanto::romanizePronounced("ok, 你 \xC3"), "ok, 你 \xC3");
}

} // namespace
