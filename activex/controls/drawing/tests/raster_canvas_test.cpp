/*
 * Fixes the pixel rules of the in-memory surface that the drawing tests rely on. Each case draws
 * on a fresh canvas and compares the set of pixels in one colour with the expected set, so both
 * missing and extra pixels fail. Lines, fills, the background and edges are checked this way; text
 * is checked by its measured rectangle and by the recorded call.
 */
#include <gtest/gtest.h>

#include "activex/controls/drawing/raster_canvas.h"
#include "activex/controls/drawing/tests/raster_test_support.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {
constexpr Rgb kPaper = 0xFFFFFF;
constexpr Rgb kInk = 0x000001;
}  // namespace

TEST(RasterCanvas, LinesLeaveOutTheirEndPoint) {
    const int32_t W = 97, H = 28;
    // The start is set and the end is not, so direction matters: 10 to 5 sets columns 6..10, where
    // 5 to 10 would set 5..9. Coinciding points set nothing.
    struct Case {
        const char* what;
        int32_t x1, y1, x2, y2;
        PixelSet pixels;
    } const cases[] = {
        {"row 1 from 2 to W-2", 2, 1, W - 2, 1, Row(1, 2, W - 3)},
        {"leftward", 10, 3, 5, 3, Row(3, 6, 10)},
        {"downward", 4, 2, 4, 6, Column(4, 2, 5)},
        {"upward", 4, 6, 4, 2, Column(4, 3, 6)},
        {"single column 1", 1, 5, 2, 5, {{1, 5}}},
        {"single column W-2 leftward", W - 2, 5, W - 3, 5, {{W - 2, 5}}},
        {"coinciding points", 7, 7, 7, 7, {}},
        {"diagonal up-right", W - 4, H - 1, W - 1, H - 4, {{W - 4, H - 1}, {W - 3, H - 2}, {W - 2, H - 3}}},
        {"diagonal down-right", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"clipped at the edges", -5, 0, 3, 0, Row(0, 0, 2)},
        {"outside", -5, -1, 300, -1, {}},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(W, H, kPaper);
        canvas.StrokeLine(c.x1, c.y1, c.x2, c.y2, kInk);
        EXPECT_EQ(PixelsOf(canvas, kInk), c.pixels) << c.what;
    }
}

TEST(RasterCanvas, FillsLeaveOutRightAndBottom) {
    struct Case {
        // The empty and the inverted rectangle set nothing. The last two are clipped to the 10 x
        // 10 surface: from (-2, -2) to (1, 1) only (0, 0) remains, and 8..19 shrinks to 8..9.
        PixelRect rect;
        PixelSet pixels;
    } const cases[] = {
        {{1, 2, 4, 4}, Union({Row(2, 1, 3), Row(3, 1, 3)})},
        {{3, 3, 3, 9}, {}},
        {{4, 4, 2, 6}, {}},
        {{-2, -2, 1, 1}, {{0, 0}}},
        {{8, 8, 20, 20}, Union({Row(8, 8, 9), Row(9, 8, 9)})},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(10, 10, kPaper);
        canvas.FillRect(c.rect, kInk);
        EXPECT_EQ(PixelsOf(canvas, kInk), c.pixels) << c.rect.left << "," << c.rect.top;
    }
}

TEST(RasterCanvas, BackgroundFillsAndStaysForClears) {
    RasterCanvas canvas(5, 4, kPaper);
    EXPECT_EQ(PixelsOf(canvas, kPaper).size(), 20u);
    canvas.SetBackground(kInk);
    EXPECT_EQ(PixelsOf(canvas, kInk).size(), 20u);
    // A pixel in another colour makes the clear do visible work; without it the count of 20 would
    // hold even if Clear did nothing.
    canvas.SetPixel(1, 1, kPaper);
    canvas.Clear();
    EXPECT_EQ(PixelsOf(canvas, kInk).size(), 20u);
    EXPECT_EQ(canvas.Background(), kInk);
}

TEST(RasterCanvas, EdgesInTheSystemColours) {
    // Four different values, none of them the paper, so each line of an edge shows which system
    // colour it took.
    SystemColours system;
    system.buttonLight = 0x11;
    system.darkShadow = 0x22;
    system.buttonHighlight = 0x33;
    system.buttonShadow = 0x44;
    const int32_t W = 8, H = 6;
    struct Case {
        const char* what;
        uint32_t borders;
        // "Outer" here means the line on the rectangle's border. A thin edge has one ring and it
        // lies there, even when its flag is an inner one; its inner colours are unused zeros.
        Rgb outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
        bool inner;
    } const cases[] = {
        {"raised", kEdgeRaised, 0x11, 0x22, 0x33, 0x44, true},
        {"sunken", kEdgeSunken, 0x44, 0x33, 0x22, 0x11, true},
        {"thin raised", kRaisedInner, 0x33, 0x44, 0, 0, false},
        {"thin sunken", kSunkenOuter, 0x44, 0x33, 0, 0, false},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(W, H, kPaper, system);
        canvas.DrawEdge({0, 0, W, H}, c.borders);
        // The bottom-right colour owns the bottom-left and top-right corners.
        EXPECT_EQ(PixelsOf(canvas, c.outerTopLeft), Union({Row(0, 0, W - 2), Column(0, 0, H - 2)})) << c.what;
        EXPECT_EQ(PixelsOf(canvas, c.outerBottomRight), Union({Row(H - 1, 0, W - 1), Column(W - 1, 0, H - 1)}))
            << c.what;
        if (c.inner) {
            EXPECT_EQ(PixelsOf(canvas, c.innerTopLeft), Union({Row(1, 1, W - 3), Column(1, 1, H - 3)})) << c.what;
            EXPECT_EQ(PixelsOf(canvas, c.innerBottomRight), Union({Row(H - 2, 1, W - 2), Column(W - 2, 1, H - 2)}))
                << c.what;
        }
        // On 8 x 6, two rings leave 4 x 2 = 8 pixels of paper and one ring leaves 6 x 4 = 24, so a
        // second ring drawn by a thin edge would be noticed.
        EXPECT_EQ(PixelsOf(canvas, kPaper).size(), static_cast<size_t>(c.inner ? (W - 4) * (H - 4) : (W - 2) * (H - 2)))
            << c.what;
    }
}

TEST(RasterCanvas, MeasuresWithTheCellFont) {
    RasterCanvas canvas(97, 28, kPaper);
    // Widths follow from the cells: "Capture" is 7 * 6 = 42, so it ends at 4 + 42 = 46, and four
    // wide characters are 4 * 12 = 48. In a width of 30 two wide characters fit and a third would
    // need 36, hence two lines of 24. Wrapped empty text has no lines and so no height.
    struct Case {
        std::wstring text;
        PixelRect rect;
        uint32_t format;
        PixelRect measured;
    } const cases[] = {
        {L"", {4, 4, 93, 24}, kTextWordBreak, {4, 4, 4, 4}},
        {L"Capture", {4, 4, 93, 24}, kTextWordBreak, {4, 4, 46, 16}},
        {L"\u5F00\u59CB\u622A\u5C4F", {4, 4, 93, 24}, kTextWordBreak, {4, 4, 52, 16}},
        {L"one two three", {0, 0, 45, 10}, kTextWordBreak, {0, 0, 42, 24}},             // "one two" / "three"
        {L"one two three", {0, 0, 40, 10}, 0, {0, 0, 78, 12}},                          // no wrapping
        {L"extraordinarily", {0, 0, 30, 10}, kTextWordBreak, {0, 0, 90, 12}},           // a long word stands alone
        {L"\u622A\u622A\u622A\u622A", {0, 0, 30, 10}, kTextWordBreak, {0, 0, 24, 24}},  // wide characters break
    };
    for (const Case& c : cases) EXPECT_EQ(canvas.MeasureText(c.text, c.rect, c.format), c.measured);
}

TEST(RasterCanvas, RecordsTextItDraws) {
    RasterCanvas canvas(20, 20, kPaper);
    canvas.PaintText(L"OK", {1, 2, 3, 4}, kTextCenter, kInk);
    // ASSERT ends the test here if nothing was recorded, before the lines below index an empty
    // list.
    ASSERT_EQ(canvas.TextCalls().size(), 1u);
    EXPECT_EQ(canvas.TextCalls()[0].text, L"OK");
    EXPECT_EQ(canvas.TextCalls()[0].rect, (PixelRect{1, 2, 3, 4}));
    EXPECT_EQ(canvas.TextCalls()[0].colour, kInk);
    // All 20 * 20 pixels are still paper: painting text records the call and sets no pixel.
    EXPECT_EQ(PixelsOf(canvas, kPaper).size(), 400u);
}
