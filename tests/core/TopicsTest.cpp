// The topics the list runs through: the table built into the program, read against the shipped list,
// and stepping from topic to topic.

#include "core/Topics.h"
#include "core/PhraseBook.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sorvanto::Topic;

TEST(Topics, ShippedTableBeginsAtTheTopAndNamesEachTopic)
{
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    const std::vector<Topic> topics = sorvanto::shippedTopics(book);
    ASSERT_GE(topics.size(), 25u);
    EXPECT_EQ(topics.front(), (Topic{0, "常用语", "Everyday phrases"}));
    EXPECT_EQ(topics.back(), (Topic{1098, "数字", "Time and numbers"}));
    // Strictly rising, so the topics are in list order and no two begin at the same row.
    for (std::size_t i = 1; i < topics.size(); ++i)
        EXPECT_GT(topics[i].row, topics[i - 1].row);
    // A caption row names its own topic; the ones without a caption carry a name of their own.
    const std::vector<std::pair<int, std::string>> named{{60, "出入境常用语"}, {139, "机场词汇"},
                                                         {307, "乘坐出租车"},  {446, "饭店种类"},
                                                         {362, "租车"},        {1033, "急救与生病"}};
    for (const auto& [row, name] : named) {
        const auto at =
            std::find_if(topics.begin(), topics.end(), [row](const Topic& t) { return t.row == row; });
        ASSERT_NE(at, topics.end()) << row;
        EXPECT_EQ(at->name, name);
    }
}

TEST(Topics, ShippedStagesFollowTheJourneyAndHoldTheirTopics)
{
    const sorvanto::PhraseBook book = sorvanto::PhraseBook::shipped();
    std::vector<std::string> stages;
    // Only a change of stage adds a name, so a stage that came back later in the list would stand
    // twice and fail the comparison.
    for (const Topic& topic : sorvanto::shippedTopics(book))
        if (stages.empty() || stages.back() != topic.stage)
            stages.push_back(topic.stage);
    EXPECT_EQ(stages, (std::vector<std::string>{"Everyday phrases", "Flights and arrival", "Getting around",
                                                "Staying", "Eating and drinking", "Shopping", "Sightseeing",
                                                "Money", "Trouble and health", "Time and numbers"}));
}

TEST(Topics, ReadsOnlyWellFormedLinesOfRowsTheBookHas)
{
    const sorvanto::PhraseBook book({"一-일", "二-이", "三-삼"});
    const std::vector<Topic> topics =
        sorvanto::readTopics("# comment\n= Count\n1\tnumbers\r\n\n2\nx\n= More\r\n3\n4\tbeyond\n0\n", book);
    EXPECT_EQ(topics, (std::vector<Topic>{{0, "numbers", "Count"}, {1, "二", "Count"}, {2, "三", "More"}}));
}

TEST(Topics, StepsToTheTopicAfterOrBeforeAndStopsAtTheEnds)
{
    const std::vector<Topic> topics{{0, "a", "s"}, {10, "b", "s"}, {20, "c", "t"}};
    struct Step {
        int from, next, previous;
    };
    // -1 is both a start before the first row and the answer when there is no topic that way.
    // Inside a topic the step back goes to its own beginning, 15 to 10; from a beginning it goes
    // to the topic before, 10 to 0.
    for (const Step& s : {Step{-1, 0, -1}, Step{0, 10, -1}, Step{5, 10, 0}, Step{10, 20, 0}, Step{15, 20, 10},
                          Step{20, -1, 10}, Step{25, -1, 20}}) {
        EXPECT_EQ(sorvanto::nextTopicRow(topics, s.from), s.next) << s.from;
        EXPECT_EQ(sorvanto::previousTopicRow(topics, s.from), s.previous) << s.from;
    }
}

TEST(Topics, ARowBelongsToTheLastTopicBeginningAtOrBeforeIt)
{
    const std::vector<Topic> topics{{3, "a", "s"}, {10, "b", "s"}, {20, "c", "t"}};
    // The answer is an index into topics, not a row: row 10 gives 1. Rows above the first topic
    // belong to none and give -1, while the last topic has no end, so 500 still gives 2.
    const std::pair<int, int> rows[] = {{-1, -1}, {0, -1}, {3, 0}, {9, 0}, {10, 1}, {20, 2}, {500, 2}};
    for (const auto& [row, topic] : rows)
        EXPECT_EQ(sorvanto::topicOf(topics, row), topic) << row;
    EXPECT_EQ(sorvanto::topicOf({}, 5), -1);
}

} // namespace
