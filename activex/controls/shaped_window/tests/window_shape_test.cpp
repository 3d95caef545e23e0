/*
 * Feeds small colour functions in place of pictures to the shape code and compares the exact
 * rectangles, including their order from top to bottom and left to right.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "activex/controls/shaped_window/window_shape.h"

using namespace pelmora;

namespace {

// Rgb has red in its low byte, so this is pure red and not blue.
constexpr Rgb kRed = 0x0000FF;
constexpr Rgb kBody = 0xF0E0D0;

// The prompt's skin: 250 x 110 with its three outermost top-corner pixels on each side pure red.
Rgb Skin(int32_t x, int32_t y) {
    const bool leftCorner = (x == 0 && y == 0) || (x == 1 && y == 0) || (x == 0 && y == 1);
    const bool rightCorner = (x == 249 && y == 0) || (x == 248 && y == 0) || (x == 249 && y == 1);
    return leftCorner || rightCorner ? kRed : kBody;
}

// Expands the rectangles to pixels. A pixel that is inserted twice means two rectangles overlap,
// which fails the test.
std::set<std::pair<int32_t, int32_t>> Covered(const std::vector<PixelRect>& rects) {
    std::set<std::pair<int32_t, int32_t>> pixels;
    for (const PixelRect& r : rects)
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) EXPECT_TRUE(pixels.insert({x, y}).second) << "overlap";
    return pixels;
}

}  // namespace

TEST(WindowShape, PromptSkinLosesItsRedCorners) {
    const auto rects = ShapeRectangles(250, 110, kRed, Skin);
    // Rows 0 and 1 have runs of their own; rows 2 to 109 are all full width and join into one
    // rectangle.
    const std::vector<PixelRect> expected = {{2, 0, 248, 1}, {1, 1, 249, 2}, {0, 2, 250, 110}};
    EXPECT_EQ(rects, expected);
    const auto pixels = Covered(rects);
    // Three pixels are missing at each of the two top corners, 6 in all.
    EXPECT_EQ(pixels.size(), 250u * 110u - 6u);
    EXPECT_FALSE(pixels.count({0, 0}));
    EXPECT_FALSE(pixels.count({249, 1}));
    EXPECT_TRUE(pixels.count({2, 0}));
}

TEST(WindowShape, HolesAndEmptyPictures) {
    // A ring: row 1 has two runs, rows 0 and 2 one each.
    auto ring = [](int32_t x, int32_t y) { return x == 1 && y == 1 ? kRed : kBody; };
    // The rows above and below the hole look alike but are not neighbours, so they stay separate
    // rectangles.
    const std::vector<PixelRect> ringRects = {{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 2, 3, 3}};
    EXPECT_EQ(ShapeRectangles(3, 3, kRed, ring), ringRects);
    EXPECT_TRUE(ShapeRectangles(4, 4, kRed, [](int32_t, int32_t) { return kRed; }).empty());
    // With no rows or columns the colour function is not called at all.
    EXPECT_TRUE(ShapeRectangles(0, 0, kRed, Skin).empty());
    // A fully masked row between two equal rows breaks the merge.
    auto striped = [](int32_t, int32_t y) { return y == 1 ? kRed : kBody; };
    const std::vector<PixelRect> stripes = {{0, 0, 2, 1}, {0, 2, 2, 3}};
    EXPECT_EQ(ShapeRectangles(2, 3, kRed, striped), stripes);
}
