/*
 * Feeds small texts to parsePhraseList to pin down how lines become items, and checks the step
 * from a row index to its sound number.
 */
#include "core/PhraseList.h"

#include <gtest/gtest.h>

using sorvanto::parsePhraseList;

// Spaces at the end of a line, no-break spaces and the backslash must survive parsing, since
// tidying is left to the display.
TEST(PhraseList, KeepsItemsExactlyAsStored)
{
    const std::string nbsp = "\xC2\xA0";
    const std::string text = "先生-미스터\n"
                             "请问？" +
                             nbsp + " " + nbsp +
                             "-무엇을\n"
                             "房间-방  \n"
                             "再见！-안녕히 계세요!\\안녕히 가세요!\n";
    const auto items = parsePhraseList(text);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], "先生-미스터");
    EXPECT_EQ(items[1], "请问？" + nbsp + " " + nbsp + "-무엇을");
    EXPECT_EQ(items[2], "房间-방  ");
    EXPECT_EQ(items[3], "再见！-안녕히 계세요!\\안녕히 가세요!");
}

// An empty line in the middle stays as an empty item, so the items after it keep their positions.
TEST(PhraseList, LineEndings)
{
    EXPECT_EQ(parsePhraseList("a-b\r\nc-d\r\n"), (std::vector<std::string>{"a-b", "c-d"}));
    EXPECT_EQ(parsePhraseList("a-b\nc-d"), (std::vector<std::string>{"a-b", "c-d"})); // no final newline
    EXPECT_EQ(parsePhraseList("a-b\n\nc-d\n"), (std::vector<std::string>{"a-b", "", "c-d"}));
    EXPECT_TRUE(parsePhraseList("").empty());
}

TEST(PhraseList, SoundNumberIsOneBasedPosition)
{
    EXPECT_EQ(sorvanto::soundNumber(0), 1);
    EXPECT_EQ(sorvanto::soundNumber(21), 22);
    EXPECT_EQ(sorvanto::soundNumber(1130), 1131);
}
