#include "core/MatchSteps.h"
#include "core/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(MatchSteps, StepForwardAndBackWrappingAtTheEnds)
{
    const std::vector<int> matches{3, 10, 20};
    struct Step {
        int from, next, previous, ordinal;
    };
    for (const Step& s : {Step{-1, 3, 20, 0}, Step{0, 3, 20, 0}, Step{3, 10, 20, 1}, Step{5, 10, 3, 0},
                          Step{10, 20, 3, 2}, Step{20, 3, 10, 3}, Step{25, 3, 20, 0}}) {
        EXPECT_EQ(sorvanto::nextMatch(matches, s.from), s.next) << s.from;
        EXPECT_EQ(sorvanto::previousMatch(matches, s.from), s.previous) << s.from;
        EXPECT_EQ(sorvanto::matchOrdinal(matches, s.from), s.ordinal) << s.from;
    }
    EXPECT_EQ(sorvanto::nextMatch({}, 4), -1);
    EXPECT_EQ(sorvanto::previousMatch({}, 4), -1);
    EXPECT_EQ(sorvanto::matchOrdinal({}, 4), 0);
}

TEST(WindowPlacement, CentredWhereItFitsElseFromTheTopLeftEdge)
{
    struct Case {
        int width, height;
        sorvanto::ScreenRect screen;
        sorvanto::ScreenPoint at;
    };
    for (const Case& c : {
             // The window at 96 dots per inch on a 1280 x 800 screen, centred as it always was.
             Case{421, 481, {0, 0, 1280, 800}, {429, 159}},
             Case{420, 480, {0, 0, 1279, 799}, {430, 160}},
             // At twice the size it is taller than the screen: its top stays on the screen.
             Case{842, 962, {0, 0, 1280, 800}, {219, 0}},
             // A panel above the free area, and a second screen to the right.
             Case{842, 962, {1280, 27, 1280, 773}, {1280 + 219, 27}},
             Case{1400, 300, {0, 27, 1280, 773}, {0, 264}},
             Case{1280, 800, {0, 0, 1280, 800}, {0, 0}},
         }) {
        EXPECT_EQ(sorvanto::placeWindow(c.width, c.height, c.screen), c.at)
            << c.width << "x" << c.height << " at " << c.screen.x << "," << c.screen.y;
    }
}
