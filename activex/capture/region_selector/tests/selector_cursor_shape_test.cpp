/*
 * Checks the arrow by single pixels at its tip, outline and borders, then by counting colours over
 * the whole 32 by 32 square.
 */
#include <gtest/gtest.h>

#include "activex/capture/region_selector/selector_cursor_shape.h"

using namespace pelmora;

TEST(SelectorCursorShape, AnArrowWhoseTipIsTheHotSpot) {
    struct Probe {
        int32_t x, y;
        CursorPixel pixel;
    } const probes[] = {
        {6, 5, CursorPixel::kBlack},         {5, 5, CursorPixel::kTransparent},   {7, 5, CursorPixel::kTransparent},
        {6, 4, CursorPixel::kTransparent},   {7, 7, CursorPixel::kWhite},         {8, 7, CursorPixel::kBlack},
        {17, 16, CursorPixel::kBlack},       {14, 22, CursorPixel::kWhite},       {13, 23, CursorPixel::kBlack},
        {14, 24, CursorPixel::kTransparent}, {31, 31, CursorPixel::kTransparent}, {-1, 5, CursorPixel::kTransparent},
    };
    for (const Probe& p : probes) EXPECT_EQ(SelectorCursorPixel(p.x, p.y), p.pixel) << p.x << "," << p.y;
    int black = 0, white = 0;
    for (int32_t y = 0; y < kSelectorCursorSize; ++y)
        for (int32_t x = 0; x < kSelectorCursorSize; ++x) {
            black += SelectorCursorPixel(x, y) == CursorPixel::kBlack;
            white += SelectorCursorPixel(x, y) == CursorPixel::kWhite;
        }
    EXPECT_GT(white, 0);
    // As drawn there are 49 black and 69 white pixels, so the test is 49 > 34. Changing the
    // drawing may need this bound checked again.
    EXPECT_GT(black, white / 2) << "the outline closes the arrow";
}
