// Pens and brushes: made only with a running token, read back, and all deleted by Clear.
#include "activex/core/image_win/pen_brush.h"

#include <gtest/gtest.h>

#include "activex/core/image_win/tests/gdiplus_test_pictures.h"

using namespace pelmora;

// Checks the colour conversions, then drives a set of pens and brushes through its whole life:
// attach a running token, create objects, read them back, change them, delete them singly or with
// Clear. Callers get raw GDI+ pointers while the set keeps the record of what it made, so
// ObjectCount and the Destroy results show whether that record is right. The conversions run
// without a token; creating and changing objects needs one.
TEST(PenBrush, ColourFormsNeedNoToken) {
    // 255 is 0x0000FF, which is pure red because Windows colours keep red in the lowest byte. ARGB
    // keeps red in bits 16 to 23, so the byte moves up and full opacity is put on top.
    EXPECT_EQ(static_cast<uint32_t>(GdiplusPenBrush::RGBtoARGB(255)), 0xFFFF0000u);
    uint8_t opacity = 0;
    // 0x80102030 splits into alpha 0x80 = 128, red 0x10 = 16, green 0x20 = 32 and blue 0x30 = 48.
    // Red ends in the lowest byte and the alpha comes back through the second argument.
    EXPECT_EQ(GdiplusPenBrush::ARGBtoRGB(static_cast<int32_t>(0x80102030u), opacity), 16 + 32 * 256 + 48 * 65536);
    EXPECT_EQ(opacity, 128);
    // The high bit marks the value as a system colour index, so the index below it is looked up.
    EXPECT_EQ(GdiplusPenBrush::SystemColorToRGB(COLOR_WINDOW | 0x80000000),
              static_cast<int32_t>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(static_cast<uint32_t>(GdiplusPenBrush::SystemColorToARGB(COLOR_WINDOW, 0)) >> 24, 0u);
}

TEST(PenBrush, NothingIsMadeWithoutARunningToken) {
    GdiplusPenBrush set;
    EXPECT_EQ(set.CreateSolidBrush(0xFF000000u), nullptr);
    EXPECT_EQ(set.CreatePen(0xFF000000u), nullptr);
    // Attaching a null token must leave the set as it was with none attached: creation still
    // answers null and nothing is counted.
    set.AttachTokenClass(nullptr);
    EXPECT_EQ(set.CreateHatchBrush(1, 0xFF000000u, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(set.ObjectCount(), 0u);
}

TEST(PenBrush, MakesReadsAndClearsEveryKind) {
    auto token = GdiplusToken::Start();
    GdiplusPenBrush set;
    set.AttachTokenClass(token);
    Gdiplus::GpBrush* solid = set.CreateSolidBrush(0xFF112233u);
    Gdiplus::GpBrush* hatch = set.CreateHatchBrush(5, 0xFF0000FFu, 0xFFFFFF00u);
    GdiplusImage picture;
    const UniqueBitmap bitmap = test::PatternBitmap(4, 4);
    // The texture brush needs a loaded picture, and the picture needs the same running token as
    // the set.
    ASSERT_TRUE(picture.LoadPicture_DIBhandle(bitmap.get(), token, true));
    Gdiplus::GpBrush* texture = set.CreateBrushFromImage(picture);
    Gdiplus::GpPen* pen = set.CreatePen(0xFF445566u, 2.5f);
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(hatch, nullptr);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(set.ObjectCount(), 4u);

    // The numbers are GDI+ brush types: 0 solid, 1 hatch, 2 texture, and 4 for the linear gradient
    // in the next test.
    EXPECT_EQ(set.GetBrushType(solid), 0);
    EXPECT_EQ(set.GetBrushType(hatch), 1);
    EXPECT_EQ(set.GetBrushType(texture), 2);
    EXPECT_EQ(set.GetSolidBrushColorARGB(solid), 0xFF112233u);
    uint32_t fore = 0, back = 0;
    ASSERT_TRUE(set.GetHatchBrushColors(hatch, fore, back));
    EXPECT_EQ(fore, 0xFF0000FFu);
    EXPECT_EQ(back, 0xFFFFFF00u);
    EXPECT_EQ(set.GetHatchStyle(hatch), 5);

    ASSERT_TRUE(set.SetPenEndCaps(pen, 2, Gdiplus::LineCapRound));  // any end but 1: the start
    ASSERT_TRUE(set.SetPenEndCaps(pen, 1, Gdiplus::LineCapSquare));
    uint32_t colour = 0;
    float width = 0;
    // The values start at -1, which is none of the expected answers, so a value that was never
    // written fails the checks below.
    int32_t style = -1, dashCap = -1, endCap = -1, startCap = -1;
    ASSERT_TRUE(set.GetPenProps(pen, colour, width, style, dashCap, endCap, startCap));
    EXPECT_EQ(colour, 0xFF445566u);
    EXPECT_FLOAT_EQ(width, 2.5f);
    EXPECT_EQ(style, 0);
    // The start cap was set first, so finding it still round shows that setting the end cap did
    // not overwrite it.
    EXPECT_EQ(startCap, Gdiplus::LineCapRound);
    EXPECT_EQ(endCap, Gdiplus::LineCapSquare);

    set.Clear();
    EXPECT_EQ(set.ObjectCount(), 0u);
    // The pointer is stale after Clear, so it may only be offered for deletion here, not read.
    EXPECT_FALSE(set.DestroyBrush(solid));  // already gone with Clear
}

TEST(PenBrush, GradientsAndSingleDeletes) {
    auto token = GdiplusToken::Start();
    GdiplusPenBrush set;
    set.AttachTokenClass(token);
    Gdiplus::GpBrush* line = set.CreateGradientLineBrush(0, 0, 10, 0, 0xFF000000u, 0xFFFFFFFFu);
    Gdiplus::GpBrush* rect = set.CreateGradientBrushRect(0, 0, 10, 10, 0xFF0000FFu, 0xFFFF0000u, 1, 0);
    Gdiplus::GpBrush* angled = set.CreateGradientBrushRectAngled(0, 0, 10, 10, 0xFF0000FFu, 0xFFFF0000u, 30, true);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(angled, nullptr);
    EXPECT_EQ(set.GetBrushType(line), 4);
    // The colours differ from those the brush was made with, so the read below cannot pass on the
    // old ones.
    ASSERT_TRUE(set.SetGradientColors(line, 0xFF101010u, 0xFF202020u));
    uint32_t start = 0, end = 0;
    ASSERT_TRUE(set.GetGradientLineBrushColors(line, start, end));
    EXPECT_EQ(start, 0xFF101010u);
    EXPECT_EQ(end, 0xFF202020u);
    ASSERT_TRUE(set.SetGradientWrapMode(line, 1));
    int32_t wrap = -1;
    ASSERT_TRUE(set.GetGradientLineBrushWrapMode(line, wrap));
    EXPECT_EQ(wrap, 1);

    EXPECT_EQ(set.CreatePen(0xFF000000u, 0), nullptr);  // width 0 makes no pen
    EXPECT_TRUE(set.DestroyBrush(rect));
    EXPECT_FALSE(set.DestroyBrush(rect));
    // Three brushes were made and one deleted. Neither the refused pen nor the second delete
    // changes the count, which leaves 2.
    EXPECT_EQ(set.ObjectCount(), 2u);
}

TEST(PenBrush, PensChangeColourAndWidthAndGoOneByOne) {
    auto token = GdiplusToken::Start();
    GdiplusPenBrush set;
    set.AttachTokenClass(token);
    Gdiplus::GpPen* pen = set.CreatePen(0xFF000000u);
    Gdiplus::GpPen* kept = set.CreatePen(0xFF445566u, 2.0f);
    Gdiplus::GpBrush* brush = set.CreateSolidBrush(0xFF112233u);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(brush, nullptr);

    EXPECT_TRUE(set.SetPenColor(pen, 0x80102030u));
    EXPECT_TRUE(set.SetPenWidth(pen, 4.5f));
    uint32_t colour = 0;
    float width = 0;
    int32_t style = -1, dashCap = -1, endCap = -1, startCap = -1;
    ASSERT_TRUE(set.GetPenProps(pen, colour, width, style, dashCap, endCap, startCap));
    EXPECT_EQ(colour, 0x80102030u);
    EXPECT_FLOAT_EQ(width, 4.5f);
    EXPECT_FALSE(set.SetPenColor(nullptr, 0xFFFFFFFFu));
    EXPECT_FALSE(set.SetPenWidth(nullptr, 1.0f));
    GdiplusPenBrush bare;  // without a token nothing is changed
    EXPECT_FALSE(bare.SetPenColor(pen, 0xFFFFFFFFu));
    EXPECT_FALSE(bare.SetPenWidth(pen, 9.0f));
    ASSERT_TRUE(set.GetPenProps(pen, colour, width, style, dashCap, endCap, startCap));
    EXPECT_EQ(colour, 0x80102030u);
    EXPECT_FLOAT_EQ(width, 4.5f);

    // Declared after the token, so it is destroyed first, while GDI+ still runs.
    UniqueGpPen foreign;  // a pen the set did not make is not the set's to delete
    ASSERT_EQ(GP::GdipCreatePen1(0xFF000000u, 1, Gdiplus::UnitPixel, foreign.out()), Gdiplus::Ok);
    EXPECT_FALSE(set.DestroyPen(foreign.get()));
    EXPECT_FALSE(set.DestroyPen(nullptr));
    // The pen, the kept pen and the brush: the two refused deletes took nothing off the count.
    EXPECT_EQ(set.ObjectCount(), 3u);
    EXPECT_TRUE(set.DestroyPen(pen));
    EXPECT_FALSE(set.DestroyPen(pen));  // gone already
    EXPECT_EQ(set.ObjectCount(), 2u);
    ASSERT_TRUE(set.GetPenProps(kept, colour, width, style, dashCap, endCap, startCap));  // the others stay
    EXPECT_EQ(colour, 0xFF445566u);
    EXPECT_EQ(set.GetSolidBrushColorARGB(brush), 0xFF112233u);
}

TEST(PenBrush, TheSetKeepsItsTokenRunning) {
    GdiplusPenBrush set;
    {
        // The test's own pointer to the token ends with this block, so from there on the set's
        // share alone keeps GDI+ running.
        auto token = GdiplusToken::Start();
        set.AttachTokenClass(token);
        ASSERT_NE(set.CreateSolidBrush(0xFF000000u), nullptr);
    }
    EXPECT_EQ(set.ObjectCount(), 1u);  // the set keeps the token alive: nothing is cleared early
    set.Clear();
    EXPECT_EQ(set.ObjectCount(), 0u);
}
