/*
 * Checks the layout arithmetic with fixed sizes: one ordinary size in full, then the column width
 * and the size limits at their boundaries.
 */
#include "activex/upload_control/face/control_layout.h"

#include <gtest/gtest.h>

using namespace pelmora;

// The right-hand buttons follow from the width: 563 - 65 = 498 for down, then 498 - 8 - 65 = 425
// for up.
TEST(LayOutControl, ButtonsListAndTotalFollowTheSize) {
    const auto layout = LayOutControl(563, 368, 120);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->remove.left, 73);
    EXPECT_EQ(layout->empty.left, 146);
    EXPECT_EQ(layout->down.left, 498);
    EXPECT_EQ(layout->up.left, 425);
    EXPECT_EQ(layout->list.top, 33);
    EXPECT_EQ(layout->list.height, 368 - 25 - 8 - 25 - 8);
    EXPECT_EQ(layout->list.width, 563);
    EXPECT_EQ(layout->cancel.top, 343);
    EXPECT_EQ(layout->cancel.left, 498);
    EXPECT_EQ(layout->upload.left, 425);
    EXPECT_EQ(layout->labelTop, 349);
    EXPECT_EQ(layout->barLeft, 124);
    EXPECT_EQ(layout->barTop, 349);
}

// 467 is the last width at which the minimum applies: 467 - 292 - 25 = 150.
TEST(LayOutControl, FileNameColumnTakesTheRestButNotLessThan150) {
    struct Case {
        int32_t width;
        int32_t column;
    } const cases[] = {{600, 283}, {400, 150}, {467, 150}, {468, 151}, {1000, 683}};
    for (const Case& c : cases) EXPECT_EQ(LayOutControl(c.width, 300, 0)->fileNameColumn, c.column) << c.width;
}

// Each limit is missed by one pixel on its own.
TEST(LayOutControl, TooSmallKeepsTheLastLayout) {
    EXPECT_FALSE(LayOutControl(369, 300, 0));
    EXPECT_FALSE(LayOutControl(600, 119, 0));
    EXPECT_TRUE(LayOutControl(370, 120, 0));
}
