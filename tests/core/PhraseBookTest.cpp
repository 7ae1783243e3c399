// The phrase book: the list built into the program is the shipped file, row for row, and each row's
// halves, pronunciation and romanization are those the rest of the program shows.

#include "core/PhraseBook.h"
#include "core/PhraseList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(PhraseBook, TheBuiltInListIsTheShippedFileRowForRow)
{
    std::ifstream in(SORVANTO_PHRASE_FILE, std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    const std::vector<std::string> items = sorvanto::parsePhraseList(file.str());
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    ASSERT_EQ(book.size(), 1131);
    ASSERT_EQ(items.size(), 1131u);
    for (int row = 0; row < book.size(); ++row)
        ASSERT_EQ(book.text(row), items[static_cast<std::size_t>(row)]) << "row " << row;
    EXPECT_EQ(book.text(0), "先生-미스터");
    EXPECT_EQ(book.text(1130), "百万-백만");
}

TEST(PhraseBook, HalvesPronunciationAndRomanizationByRow)
{
    // Items 22, 13 (two alternatives, a backslash between them), 446 (two spaces at its end) and 3
    // (a final comma) of the list.
    const sorvanto::PhraseBook book({"谢谢！-감사합니다！", "再见！-안녕히 계세요!\\안녕히 가세요!",
                                     "我把东西落在房间里了。-방에 물건을 두고 나왔어요.  ",
                                     "夫人、女士-사모님,"});
    EXPECT_EQ(book.text(2), "我把东西落在房间里了。-방에 물건을 두고 나왔어요.  "); // as stored
    EXPECT_EQ(book.halves(0), (sorvanto::PhraseHalves{"谢谢！", "감사합니다！"}));
    EXPECT_EQ(book.halves(1).korean, "안녕히 계세요!/안녕히 가세요!");
    EXPECT_EQ(book.halves(2).korean, "방에 물건을 두고 나왔어요.");
    EXPECT_EQ(book.halves(3).korean, "사모님");
    EXPECT_EQ(book.pronunciation(0), "감사함니다！");
    EXPECT_EQ(book.romanization(0), "gamsahamnida!");
    EXPECT_EQ(book.romanization(1), "annyeonghi gyeseyo!/annyeonghi gaseyo!");
    EXPECT_EQ(book.romanization(3), "samonim"); // of the shown half: no comma
}

TEST(PhraseBook, ARowOutsideTheBookThrows)
{
    const sorvanto::PhraseBook book({"先生-미스터"});
    EXPECT_THROW(book.text(1), std::out_of_range);
    EXPECT_THROW(book.halves(-1), std::out_of_range);
    EXPECT_THROW(book.romanization(1), std::out_of_range);
    EXPECT_TRUE(sorvanto::PhraseBook({}).size() == 0);
}

} // namespace
