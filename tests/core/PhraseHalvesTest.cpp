/*
 * Compares the two ways an item is divided: splitPhrase keeps both halves as stored, and
 * displayHalves tidies them for showing. The second half of the file checks how Korean text with
 * full-width punctuation is turned into ordinary written form.
 */
#include "core/PhraseHalves.h"

#include <gtest/gtest.h>

struct HalvesCase {
    const char* item;
    sorvanto::PhraseHalves stored;
    sorvanto::PhraseHalves shown;
};

class Halves : public testing::TestWithParam<HalvesCase> {};

// The shown halves lose ordinary and no-break spaces at their ends and the final comma, and a
// backslash becomes a slash. An item without a hyphen goes whole into the first half and leaves
// the Korean one empty.
TEST_P(Halves, StoredAsTheyAreShownTrimmed)
{
    const HalvesCase& c = GetParam();
    EXPECT_EQ(sorvanto::splitPhrase(c.item), c.stored);
    EXPECT_EQ(sorvanto::displayHalves(c.item), c.shown);
}

// Items 140, 3, 13, 45, 401 and 446 of the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, Halves,
    testing::Values(HalvesCase{"机场词汇-공항에서 사용하는 단어",
                               {"机场词汇", "공항에서 사용하는 단어"},
                               {"机场词汇", "공항에서 사용하는 단어"}},
                    HalvesCase{"夫人、女士-사모님,", {"夫人、女士", "사모님,"}, {"夫人、女士", "사모님"}},
                    HalvesCase{"再见！-안녕히 계세요!\\안녕히 가세요!",
                               {"再见！", "안녕히 계세요!\\안녕히 가세요!"},
                               {"再见！", "안녕히 계세요!/안녕히 가세요!"}},
                    HalvesCase{"有会说中文的人吗？\xC2\xA0 \xC2\xA0-중국어 하시는 분 있어요?",
                               {"有会说中文的人吗？\xC2\xA0 \xC2\xA0", "중국어 하시는 분 있어요?"},
                               {"有会说中文的人吗？", "중국어 하시는 분 있어요?"}},
                    HalvesCase{"可以提前入住吗？\xC2\xA0-일찍 체크인할 수 있어요?",
                               {"可以提前入住吗？\xC2\xA0", "일찍 체크인할 수 있어요?"},
                               {"可以提前入住吗？", "일찍 체크인할 수 있어요?"}},
                    HalvesCase{"我把东西落在房间里了。-방에 물건을 두고 나왔어요.  ",
                               {"我把东西落在房间里了。", "방에 물건을 두고 나왔어요.  "},
                               {"我把东西落在房间里了。", "방에 물건을 두고 나왔어요."}},
                    HalvesCase{"no hyphen", {"no hyphen", ""}, {"no hyphen", ""}}));

// A converted mark at the end of the text gets no space after it. Text that already has ASCII
// marks comes back unchanged, and so does the empty string.
TEST(KoreanAsWritten, FullWidthMarksBecomeAsciiAndTheRestStays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"감사합니다！", "감사합니다!"}, // item 22, the list's one Korean half with a full-width mark
        {"뭐예요？", "뭐예요?"},
        {"네。", "네."},
        {"주의：", "주의:"},
        {"하나，둘，셋", "하나, 둘, 셋"},              // a mark that runs into the next word gets its space
        {"정말？！ 네， 좋아요", "정말?! 네, 좋아요"}, // none where a mark or a space follows already
        {"안녕히 계세요!/안녕히 가세요!", "안녕히 계세요!/안녕히 가세요!"},
        {"", ""},
    };
    for (const auto& [korean, written] : cases)
        EXPECT_EQ(sorvanto::koreanAsWritten(korean), written) << korean;
}
