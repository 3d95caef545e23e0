/*
 * Checks which outline each button style gets, and the exact corner points of the two notched
 * outlines for a 97 x 28 button.
 */
#include <gtest/gtest.h>

#include "activex/controls/drawing/region_shapes.h"

using namespace pelmora;

TEST(ButtonShapes, ByStyle) {
    const ButtonShape expected[] = {
        ButtonShape::kRectangle,   ButtonShape::kRectangle,   ButtonShape::kRectangle, ButtonShape::kRectangle,
        ButtonShape::kRectangle,   ButtonShape::kNotched,     ButtonShape::kRectangle, ButtonShape::kNotched,
        ButtonShape::kWideNotched, ButtonShape::kWideNotched, ButtonShape::kRounded,   ButtonShape::kRectangle,
    };
    for (int32_t style = 0; style < 12; ++style) EXPECT_EQ(ShapeOfStyle(style), expected[style]) << style;
    // A negative style gives the plain rectangle instead of an error.
    EXPECT_EQ(ShapeOfStyle(-1), ButtonShape::kRectangle);
}

TEST(ButtonShapes, NotchedPolygonsCutTheTopLessThanTheBottom) {
    // At the left the top corner is cut by 1 pixel, (0, 1) to (1, 0), and the bottom one by 2, (2,
    // 28) to (0, 26).
    const std::vector<PixelPoint> notched{{0, 1}, {1, 0}, {96, 0}, {97, 1}, {97, 26}, {95, 28}, {2, 28}, {0, 26}};
    EXPECT_EQ(NotchedVertices(ButtonShape::kNotched, 97, 28), notched);
    const std::vector<PixelPoint> wide{{0, 2}, {2, 0}, {94, 0}, {97, 3}, {97, 25}, {94, 28}, {4, 28}, {0, 24}};
    EXPECT_EQ(NotchedVertices(ButtonShape::kWideNotched, 97, 28), wide);
    EXPECT_TRUE(NotchedVertices(ButtonShape::kRounded, 97, 28).empty());
}
