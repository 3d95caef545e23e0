/*
 * Checks RoundHalfEven on ties, near ties and values beyond int32_t, then again under other
 * rounding modes.
 */
#include <gtest/gtest.h>

#include <cfenv>

#include "activex/controls/drawing/half_even.h"

using namespace pelmora;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // 0.49999999999999994 is the double just below a half: adding 0.5 and taking the floor would
    // give 1.
    struct Case {
        double value;
        int32_t rounded;
    } const cases[] = {
        {0.0, 0},    {0.5, 0},    {1.5, 2},   {2.5, 2},          {3.5, 4},           {27.5, 28},
        {69.5, 70},  {6.5, 6},    {13.5, 14}, {-0.5, 0},         {-1.5, -2},         {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {0.49999999999999994, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, DoesNotFollowTheRoundingMode) {
    // The mode outlives the test, so it is put back at the end; EXPECT_EQ carries on after a
    // failure, so that line is still reached.
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(2.2), 2);
    std::fesetround(FE_DOWNWARD);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(3.7), 4);
    std::fesetround(saved);
}
