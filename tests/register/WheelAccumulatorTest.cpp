/*
 * Checks how wheel distances become lines to scroll: 120 units make a notch, a negative distance
 * scrolls down, and distances short of a notch are carried over to the next turn.
 */
#include "register/WheelAccumulator.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// One accumulator serves the whole list, so a result can depend on the distances before it.
std::vector<int> Turns(unsigned lines, const std::vector<int>& distances)
{
    WheelAccumulator wheel(lines);
    std::vector<int> results;
    for (int distance : distances)
        results.push_back(wheel.Turn(distance));
    return results;
}

TEST(WheelAccumulator, ANotchTowardTheUserMovesDownAndAwayMovesUp)
{
    EXPECT_EQ(Turns(3, {-120, 120}), (std::vector<int>{3, -3}));
    EXPECT_EQ(Turns(1, {-120, -120, 120}), (std::vector<int>{1, 1, -1}));
}

TEST(WheelAccumulator, TheLineCountIsCappedAtEighteen)
{
    EXPECT_EQ(Turns(10, {-120}), (std::vector<int>{10}));
    EXPECT_EQ(Turns(18, {-120}), (std::vector<int>{18}));
    EXPECT_EQ(Turns(25, {-120}), (std::vector<int>{18}));
    EXPECT_EQ(Turns(UINT_MAX, {-120, 120}), (std::vector<int>{18, -18})) << "a page per notch";
}

// The two -60 turns add up to a full notch, which still moves nothing when a notch is worth no
// lines.
TEST(WheelAccumulator, NoLinesPerNotchNeverMoves)
{
    EXPECT_EQ(Turns(0, {-120, 120, -240, -60, -60}), (std::vector<int>{0, 0, 0, 0, 0}));
}

// In the second case -100 - 100 = -200 gives one notch and leaves -80; -30 makes that -110, still
// short, and -10 completes -120. A turn the other way is subtracted from the remainder, so 60 - 30
// + 90 = 120 is one notch up.
TEST(WheelAccumulator, PartialNotchesAddUpAndTheRemainderKeepsItsSign)
{
    EXPECT_EQ(Turns(3, {-40, -40, -40}), (std::vector<int>{0, 0, 3}));
    EXPECT_EQ(Turns(3, {-100, -100, -30, -10}), (std::vector<int>{0, 3, 0, 3})) << "-200 leaves -80";
    EXPECT_EQ(Turns(3, {60, -30, 90}), (std::vector<int>{0, 0, -3}));
    EXPECT_EQ(Turns(3, {-90, 120}), (std::vector<int>{0, 0})) << "-90 + 120 = 30, no notch";
    EXPECT_EQ(Turns(2, {-360}), (std::vector<int>{6})) << "three notches in one message";
}

} // namespace
