/*
 * Draws each primitive on an in-memory canvas and compares the pixels of a given colour with the
 * rows and columns expected. This works because the colours in a test differ from each other and
 * from the paper, so a colour tells which stroke set a pixel. Several tests also count or list
 * what is left, to catch strokes that stray.
 */
#include <gtest/gtest.h>

#include "activex/controls/drawing/primitives.h"
#include "activex/controls/drawing/raster_canvas.h"
#include "activex/controls/drawing/tests/raster_test_support.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {
constexpr Rgb kPaper = 0xFFFFFF;
constexpr Rgb kInk = 0x000001;
constexpr int32_t W = 97;
constexpr int32_t H = 28;
}  // namespace

TEST(ButtonPrimitives, BoxesAndOutlines) {
    RasterCanvas ring(W, H, kPaper);
    // Sizes here are distances between outer pixels, so W - 1 by H - 1 reaches the last column and
    // row.
    StrokeBox(ring, 0, 0, W - 1, H - 1, kInk);
    EXPECT_EQ(PixelsOf(ring, kInk),
              Union({Row(0, 0, W - 1), Row(H - 1, 0, W - 1), Column(0, 0, H - 1), Column(W - 1, 0, H - 1)}));

    RasterCanvas box(W, H, kPaper);
    // Here the size is a pixel count: 4 columns from 2 end at 5, and 2 rows from 3 end at 4.
    FillBox(box, 2, 3, 4, 2, kInk);
    EXPECT_EQ(PixelsOf(box, kInk), Union({Row(3, 2, 5), Row(4, 2, 5)}));
}

TEST(ButtonPrimitives, VerticalRampRowsAndColumns) {
    const Rgb top = Hex(0x102030);
    const Rgb bottom = Hex(0x506070);
    // x2 is left out in either direction: 1 to 2 is column 1 alone, and 10 to 3 covers columns
    // 4..10.
    struct Case {
        const char* what;
        int32_t x1, y1, x2, count;
        int32_t firstColumn, lastColumn;  // inclusive; rows y1..y1+count
    } const cases[] = {
        {"rightward", 1, 1, W - 2, 4, 1, W - 3},
        {"one column, rightward", 1, 2, 2, 3, 1, 1},
        {"one column, leftward", W - 2, 2, W - 3, 3, W - 2, W - 2},
        {"leftward", 10, 0, 3, 2, 4, 10},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(W, H, kPaper);
        FillVerticalRamp(canvas, top, bottom, c.x1, c.y1, c.x2, c.count);
        // The ends lie 64 apart in each channel, so with at most 4 steps no two lines share a
        // colour and each can be looked up by its own.
        for (int32_t i = 0; i <= c.count; ++i)
            EXPECT_EQ(PixelsOf(canvas, RampColor(top, bottom, c.count, i)), Row(c.y1 + i, c.firstColumn, c.lastColumn))
                << c.what << ", line " << i;
        EXPECT_EQ(canvas.At(c.firstColumn, c.y1), top) << c.what;
        EXPECT_EQ(canvas.At(c.firstColumn, c.y1 + c.count), bottom) << c.what;
        // The remaining paper shows that nothing else was touched: the first case draws 5 lines of
        // 94 columns, leaving 2716 - 470 = 2246 pixels.
        EXPECT_EQ(PixelsOf(canvas, kPaper).size(),
                  static_cast<size_t>(W * H - (c.count + 1) * (c.lastColumn - c.firstColumn + 1)))
            << c.what;
    }
}

TEST(ButtonPrimitives, RampsOfNoStepsDrawNothing) {
    for (int32_t count : {0, -1, -50}) {
        RasterCanvas canvas(W, H, kPaper);
        FillVerticalRamp(canvas, kInk, kInk, 1, 1, W - 2, count);
        FillHorizontalRamp(canvas, kInk, kInk, 5, 1, 5 + count, 3);
        EXPECT_TRUE(PixelsOf(canvas, kInk).empty()) << count;
    }
}

TEST(ButtonPrimitives, HorizontalRampColumnsAndRows) {
    const Rgb left = Hex(0x000000);
    const Rgb right = Hex(0x0C0C0C);
    RasterCanvas canvas(W, H, kPaper);
    // Going from H-5 to H-6 is one step upwards, so the end row is left out. The 7 steps give
    // channels 0, 2, 3, 5, 7, 9, 10 and 12, all different, so each colour names one column.
    FillHorizontalRamp(canvas, left, right, 5, H - 5, 12, H - 6);  // the single row H-5
    for (int32_t i = 0; i <= 7; ++i)
        EXPECT_EQ(PixelsOf(canvas, RampColor(left, right, 7, i)), (PixelSet{{5 + i, H - 5}})) << i;

    RasterCanvas tall(W, H, kPaper);
    FillHorizontalRamp(tall, left, right, 2, 3, 4, 6);  // columns 2..4, rows 3..5
    for (int32_t i = 0; i <= 2; ++i) EXPECT_EQ(PixelsOf(tall, RampColor(left, right, 2, i)), Column(2 + i, 3, 5)) << i;
}

TEST(ButtonPrimitives, EtchedFrame) {
    // The mean of 0x10 and 0x30 is 0x20, so all four colours of the frame can be told apart.
    const Rgb shadow = 0x10, light = 0x30, corner = 0x50;
    RasterCanvas canvas(W, H, kPaper);
    DrawEtchedFrame(canvas, 0, 0, W - 1, H - 1, shadow, light, corner);
    const Rgb mean = AverageColors(light, shadow);
    EXPECT_EQ(PixelsOf(canvas, corner), (PixelSet{{0, H - 1}, {W - 1, 0}}));
    EXPECT_EQ(PixelsOf(canvas, mean), (PixelSet{{1, H - 2}, {W - 2, 1}}));
    // The light outline, a pixel lower and to the right, covers the shadow one where they cross.
    EXPECT_EQ(PixelsOf(canvas, shadow),
              Union({Row(0, 0, W - 2), Column(0, 0, H - 2), Row(H - 2, 2, W - 2), Column(W - 2, 2, H - 2)}));
    // Row 1 and column 1 stop a pixel early because the mean colour, set last, has replaced the
    // light pixel at each crossing.
    EXPECT_EQ(PixelsOf(canvas, light),
              Union({Row(1, 1, W - 3), Column(1, 1, H - 3), Row(H - 1, 1, W - 1), Column(W - 1, 1, H - 1)}));
}

TEST(ButtonPrimitives, EdgeBoxRoundsItsCorners) {
    SystemColours system;
    system.buttonHighlight = 0x33;
    system.buttonShadow = 0x44;
    RasterCanvas canvas(10, 10, kPaper, system);
    // The edges are rounded, not the size: 5.5 and 6.5 both become 6, so the 5 x 5 box comes out 6
    // wide and 4 high.
    DrawEdgeBox(canvas, 0.5f, 1.5f, 5.0f, 5.0f, kRaisedInner);  // (0, 2, 6, 6): halves to even
    EXPECT_EQ(PixelsOf(canvas, 0x33), Union({Row(2, 0, 4), Column(0, 2, 4)}));
    EXPECT_EQ(PixelsOf(canvas, 0x44), Union({Row(5, 0, 5), Column(5, 2, 5)}));
}
