/*
 * Builds regions and asks Windows whether single points lie in them, so the checks depend on the
 * area covered and not on how it was put together. One test covers the button styles, the other
 * the union of rectangles.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "activex/controls/drawing_win/window_regions.h"

using namespace pelmora;

TEST(WindowRegions, ButtonShapesCutTheirCorners) {
    const int W = 97, H = 28;
    // Right and bottom edges are exclusive: for style 0 the point (96, 27) is inside and (97, 28)
    // is outside.
    struct Case {
        int32_t style;
        int x, y;
        bool inside;
    } const cases[] = {
        {0, 0, 0, true},    {0, W - 1, H - 1, true}, {0, W, H, false},  {0, 48, 14, true},        {5, 0, 0, false},
        {5, 48, 0, true},   {5, 0, 14, true},        {5, 48, 14, true}, {5, W - 1, H - 1, false}, {7, 0, 0, false},
        {8, 1, 0, false},   {8, 0, 1, false},        {8, 48, 14, true}, {9, W - 1, H - 1, false}, {10, 0, 0, false},
        {10, 48, 14, true}, {10, 1, 1, false},       {10, 48, 0, true},
    };
    for (const Case& c : cases) {
        UniqueRegion region = MakeButtonRegion(c.style, W, H);
        ASSERT_TRUE(region) << c.style;
        EXPECT_EQ(PtInRegion(region.get(), c.x, c.y) != FALSE, c.inside)
            << "style " << c.style << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(WindowRegions, UnionOfRectangles) {
    UniqueRegion shape = MakeRegionFromRectangles({{2, 0, 248, 1}, {1, 1, 249, 2}, {0, 2, 250, 110}});
    EXPECT_FALSE(PtInRegion(shape.get(), 0, 0));
    // Row 1 covers columns 1 to 248; column 249 belongs to the shape only from row 2 on.
    EXPECT_FALSE(PtInRegion(shape.get(), 249, 1));
    EXPECT_TRUE(PtInRegion(shape.get(), 2, 0));
    EXPECT_TRUE(PtInRegion(shape.get(), 249, 109));
    EXPECT_FALSE(PtInRegion(shape.get(), 250, 50));
    RECT box{};
    EXPECT_EQ(GetRgnBox(shape.get(), &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 250);
    EXPECT_EQ(box.bottom, 110);
    UniqueRegion empty = MakeRegionFromRectangles({});
    // No rectangles give a real region that covers nothing, not a null handle.
    EXPECT_EQ(GetRgnBox(empty.get(), &box), NULLREGION);
}
