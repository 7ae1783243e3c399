/*
 * Checks two text helpers, one that joins a title and a version and one that closes a message with
 * a full stop, the latter from a table of messages and their expected form.
 */
#include "core/Caption.h"
#include "core/Identity.h"
#include "core/MessageText.h"

#include <gtest/gtest.h>

TEST(Caption, TitleAndVersionJoinWithNothingBetween)
{
    EXPECT_EQ(sorvanto::windowCaption(sorvanto::kProductTitle, "1.0.20131108"), "Sorvanto1.0.20131108");
    EXPECT_EQ(sorvanto::windowCaption("Sorvanto", ""), "Sorvanto");
}

struct StopCase {
    const char* message;
    const char* shown;
};

class ClosingStop : public testing::TestWithParam<StopCase> {};

TEST_P(ClosingStop, AppendsAFullStopOnlyAfterCharactersAboveIt)
{
    EXPECT_EQ(sorvanto::withClosingStop(GetParam().message), GetParam().shown);
}

// '.' is 0x2E, between '-' (0x2D) and '/' (0x2F), so those two pin the boundary. The Chinese stop
// ends in the UTF-8 byte 0x82, which is negative in a signed char and would then wrongly compare
// below '.'.
INSTANTIATE_TEST_SUITE_P(
    Messages, ClosingStop,
    testing::Values(StopCase{"No MCI device open", "No MCI device open."},
                    StopCase{"Already ends.", "Already ends."},
                    StopCase{"Stop!", "Stop!"},                     // '!' is below '.'
                    StopCase{"trailing space ", "trailing space "}, // so is the space
                    StopCase{"a", "a."}, StopCase{"/", "/."},       // first character above '.'
                    StopCase{"-", "-"},                             // last one below it
                    StopCase{"声音文件无法打开。",
                             "声音文件无法打开。."}, // any non-ASCII character is above '.'
                    StopCase{"", ""}));
