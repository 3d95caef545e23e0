/*
 * Checks where a caption lands on a surface and which text format it gets, by alignment, reading
 * direction and margin. Each case measures its text through the in-memory surface, so the expected
 * rectangles depend on that surface's font metrics.
 */
#include <gtest/gtest.h>

#include "activex/controls/drawing/raster_canvas.h"
#include "activex/controls/themed_button/face/caption_layout.h"

using namespace pelmora;

namespace {

// A caption of seven narrow characters measures 42 x 12 with the in-memory surface's font.
const std::wstring k42By12 = L"Capture";

}  // namespace

TEST(CaptionLayout, ByAlignment) {
    // A format that no known alignment in the table produces, passed in so that the unknown
    // alignment can be seen to hand it back unchanged.
    constexpr uint32_t kPrevious = 0x99;
    // Centred, the 42 x 12 text starts at (97 - 42) / 2 = 27.5, which rounds to 28, and at (28 -
    // 12) / 2 = 8. Right to left keeps that rectangle and adds 0x20000 to the format.
    struct Case {
        const char* what;
        std::wstring caption;
        int32_t align;
        bool rtl;
        int32_t margin;
        PixelRect rect;
        uint32_t format;
    } const cases[] = {
        {"centre, halves to even", k42By12, 0, false, 3, {28, 8, 70, 20}, 0x15},
        {"left", k42By12, 1, false, 3, {3, 7, 49, 20}, 0x14},
        {"right", k42By12, 2, false, 3, {44, 7, 90, 20}, 0x16},
        {"top", k42By12, 3, false, 3, {24, 2, 70, 14}, 0x11},
        {"bottom", k42By12, 4, false, 4, {24, 14, 70, 26}, 0x19},
        {"unknown keeps the inner rectangle and format", k42By12, 9, false, 3, {4, 4, 93, 24}, kPrevious},
        {"right to left", k42By12, 0, true, 3, {28, 8, 70, 20}, 0x20015},
        {"empty caption, centred", L"", 0, false, 3, {48, 14, 48, 14}, 0x15},
        {"Chinese caption", L"\u5F00\u59CB\u622A\u5C4F", 0, false, 3, {24, 8, 72, 20}, 0x15},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(97, 28, 0);
        const CaptionLayout layout = LayoutCaption(canvas, c.caption, c.align, c.rtl, c.margin, kPrevious);
        EXPECT_EQ(layout.faceRect, (PixelRect{0, 0, 97, 28})) << c.what;
        EXPECT_EQ(layout.captionRect, c.rect)
            << c.what << ": " << layout.captionRect.left << "," << layout.captionRect.top << ","
            << layout.captionRect.right << "," << layout.captionRect.bottom;
        EXPECT_EQ(layout.captionFormat, c.format) << c.what;
    }
}

TEST(CaptionLayout, WrappedCaptionGrowsBothWays) {
    RasterCanvas canvas(97, 40, 0);
    // 90 pixels, wider than the 89 of the inner rectangle: "Capture the" (66) over "scr", 24 high.
    const CaptionLayout layout = LayoutCaption(canvas, L"Capture the scr", 0, false, 3, 0);
    // (97 - 66) / 2 = 15.5 rounds to 16 and (40 - 24) / 2 = 8: the rectangle is centred from the
    // size of the wrapped text.
    EXPECT_EQ(layout.captionRect, (PixelRect{16, 8, 82, 32}));
}
