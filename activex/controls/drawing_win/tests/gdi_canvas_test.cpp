// The device-context surface sets the same pixels as the in-memory one: every face of every
// style and state is drawn on both and compared pixel by pixel, so the faces tested natively on
// the raster are the faces the control shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "activex/controls/drawing/primitives.h"
#include "activex/controls/drawing/raster_canvas.h"
#include "activex/controls/drawing_win/gdi_canvas.h"
#include "activex/controls/drawing_win/system_colours.h"
#include "activex/controls/themed_button/face/button_repaint.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"

using namespace pelmora;

namespace {

// The background both surfaces start from. Its three bytes differ, so red and blue swapped on
// reading back would show as a difference.
constexpr Rgb kStart = 0x123456;

// A 32-bit top-down DIB section selected into a memory device context.
class DibSurface {
public:
    // No step is checked here: a failure leaves a null handle or null `bits_`, which Ready()
    // reports. Ask it before drawing or calling At().
    DibSurface(int32_t width, int32_t height) : width_(width), height_(height) {
        BITMAPINFO info = TopDownBitmapInfo(width, height);
        dc_.reset(CreateCompatibleDC(nullptr));
        // `bits_` points into memory that belongs to the bitmap, so it is valid as long as
        // `bitmap_` lives and is not freed separately.
        bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
        selected_ = SelectObject(dc_.get(), bitmap_.get());
    }
    // A bitmap must not be deleted while it is selected, so the old one goes back first. The
    // members are then destroyed in reverse order, the bitmap before its context.
    ~DibSurface() { SelectObject(dc_.get(), selected_); }
    bool Ready() const { return dc_ && bitmap_ && bits_; }
    HDC Dc() const { return dc_.get(); }
    Rgb At(int32_t x, int32_t y) const {
        // GDI may hold drawing calls back in a batch. Without the flush the memory could still
        // show the pixels from before them.
        GdiFlush();
        // Rows run from the top and 32-bit pixels need no padding between rows, so on a 97 wide
        // surface pixel (3, 2) is at 2 * 97 + 3 = 197.
        const uint32_t bgra = bits_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        // The bitmap keeps blue in the low byte, Rgb keeps red there: 0x563412 in memory reads
        // back as 0x123456.
        return MakeRgb((bgra >> 16) & 255, (bgra >> 8) & 255, bgra & 255);
    }

private:
    int32_t width_;
    int32_t height_;
    UniqueMemoryDc dc_;
    UniqueBitmap bitmap_;
    uint32_t* bits_ = nullptr;
    // The bitmap the context held before ours, kept for the destructor to put back.
    HGDIOBJ selected_ = nullptr;
};

std::string HexText(Rgb c) {
    // Room for the hash sign, six digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

// Draws with `paint` on both surfaces and counts the pixels that differ, reporting the first few.
template <typename Paint>
void ExpectSamePixels(const std::string& what, int32_t width, int32_t height, const SystemColours& system,
                      Paint paint) {
    DibSurface dib(width, height);
    // A failed assertion leaves this function but not the test that called it, so the remaining
    // cases still run.
    ASSERT_TRUE(dib.Ready()) << what;
    GdiCanvas gdi(dib.Dc(), width, height, kStart);
    // GdiCanvas only stores its background when constructed, so the bitmap has to be filled with
    // it before the two surfaces can be compared.
    gdi.Clear();
    // The raster is handed the system colours, while GDI looks them up itself when it draws an
    // edge.
    RasterCanvas raster(width, height, kStart, system);
    paint(static_cast<Canvas&>(gdi));
    paint(static_cast<Canvas&>(raster));
    // The count rises only for unequal pixels and goes on after the third message, so 200
    // differences give three pixel messages and a final count of 200.
    int32_t differences = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (dib.At(x, y) != raster.At(x, y) && ++differences <= 3)
                ADD_FAILURE() << what << " at " << width << "x" << height << ": pixel (" << x << ", " << y << ") is "
                              << HexText(dib.At(x, y)) << " on the device context, " << HexText(raster.At(x, y))
                              << " in memory";
    EXPECT_EQ(differences, 0) << what << " at " << width << "x" << height;
}

}  // namespace

TEST(GdiCanvas, PrimitivesMatchTheMemorySurface) {
    const SystemColours system = CurrentSystemColours();
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and can share
        // one table.
        void (*paint)(Canvas&);
    } cases[] = {
        {"lines",
         [](Canvas& c) {
             // The end point is left out: this sets columns 2 to 94 of row 1.
             c.StrokeLine(2, 1, 95, 1, 0x0000FF);
             // Drawn leftwards the end point is still the one left out, so columns 10 down to 6
             // are set.
             c.StrokeLine(10, 3, 5, 3, 0x00FF00);
             c.StrokeLine(4, 2, 4, 6, 0xFF0000);
             c.StrokeLine(4, 20, 4, 12, 0xFF00FF);
             c.StrokeLine(93, 27, 96, 24, 0x00FFFF);
             c.StrokeLine(0, 0, 3, 3, 0x808080);
             // Start and end are the same point, so no pixel is set.
             c.StrokeLine(7, 7, 7, 7, 0x000000);
         }},
        {"fills and boxes",
         [](Canvas& c) {
             c.FillRect({1, 2, 4, 4}, 0x0000FF);
             // The right edge 2 lies before the left edge 4: neither surface may draw this one.
             c.FillRect({4, 4, 2, 6}, 0x00FF00);
             FillBox(c, 10, 10, 5, 3, 0xFF0000);
             StrokeBox(c, 0, 0, c.Width() - 1, c.Height() - 1, 0x000000);
         }},
        {"ramps and etched frame",
         [](Canvas& c) {
             FillVerticalRamp(c, 0x102030, 0xF0E0D0, 1, 1, c.Width() - 2, 20);
             FillHorizontalRamp(c, 0x000000, 0xFFFFFF, 5, 22, 40, 25);
             DrawEtchedFrame(c, 0, 0, c.Width() - 1, c.Height() - 1, 0x808080, 0xFFFFFF, 0x404040);
         }},
        {"raised edge",
         [](Canvas& c) {
             c.DrawEdge({0, 0, c.Width(), c.Height()}, kEdgeRaised);
         }},
        {"sunken edge",
         [](Canvas& c) {
             c.DrawEdge({0, 0, c.Width(), c.Height()}, kEdgeSunken);
         }},
        {"thin raised edge",
         [](Canvas& c) {
             c.DrawEdge({0, 0, c.Width(), c.Height()}, kRaisedInner);
         }},
        {"thin sunken edge",
         [](Canvas& c) {
             c.DrawEdge({0, 0, c.Width(), c.Height()}, kSunkenOuter);
         }},
    };
    for (const auto& c : cases) ExpectSamePixels(c.what, 97, 28, system, c.paint);
}

TEST(GdiCanvas, EveryFaceMatchesTheMemorySurface) {
    const SystemColours system = CurrentSystemColours();
    // 11 styles, 4 states, 3 variants and 3 sizes make 396 comparisons. The sizes include an even
    // and an odd height at the same width, where halving rounds differently.
    for (int32_t style = 0; style <= 10; ++style)
        for (int32_t state = 1; state <= 4; ++state)
            for (int32_t variant = 0; variant < 3; ++variant)
                for (const auto& size : {std::pair{97, 28}, std::pair{97, 27}, std::pair{30, 20}}) {
                    FaceInputs in;
                    in.style = style;
                    in.state = state;
                    in.system = system;
                    // Variant 0 is the plain face, 1 adds the focus and default marks, 2 switches
                    // to the custom colours set below.
                    in.hasFocus = variant == 1;
                    in.showFocus = variant == 1;
                    in.displayAsDefault = variant == 1;
                    in.useCustomColors = variant == 2;
                    in.backColor = 0xC8D0D4;
                    in.highlightColor = 0xE0A040;
                    const std::string what = "style " + std::to_string(style) + ", state " + std::to_string(state) +
                                             ", variant " + std::to_string(variant);
                    ExpectSamePixels(what, size.first, size.second, system, [&](Canvas& c) { PaintButtonFace(c, in); });
                }
}

TEST(GdiCanvas, ResolvesSystemColourReferences) {
    EXPECT_EQ(ResolveColor(0x8000000F), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ResolveColor(0x80000011), GetSysColor(COLOR_GRAYTEXT));
    // With the top bit clear the value is already a colour and comes back unchanged.
    EXPECT_EQ(ResolveColor(0x00123456), 0x00123456u);
    // The low byte 0xFF names no system colour, so the translation fails.
    EXPECT_FALSE(ResolveColor(0x800000FF).has_value());
}

TEST(GdiCanvas, MeasuresWideCaptions) {
    DibSurface dib(97, 28);
    ASSERT_TRUE(dib.Ready());
    GdiCanvas gdi(dib.Dc(), 97, 28, kStart);
    const PixelRect empty = gdi.MeasureText(L"", {4, 4, 93, 24}, kTextWordBreak);
    // An empty caption has no width: right comes back at the left edge, 4, and not at the 93
    // passed in.
    EXPECT_EQ(empty.right, 4);
    // The real extent depends on the font, so the checks ask for a fixed top left corner and some
    // width and height, not for exact numbers.
    const PixelRect chinese = gdi.MeasureText(L"\u5F00\u59CB\u622A\u5C4F", {4, 4, 93, 24}, kTextWordBreak);
    EXPECT_EQ(chinese.left, 4);
    EXPECT_EQ(chinese.top, 4);
    EXPECT_GT(chinese.right, 4);
    EXPECT_GT(chinese.bottom, 4);
}
