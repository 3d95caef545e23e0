// The renderer under Wine: pictures drawn onto device contexts at their place, turned about the
// centre of the destination, over a background; quality settings; shapes and lines, in a turned
// world and after its reset; surfaces on windows; members that need GDI+ refusing without a
// running token.
#include "activex/core/image_win/gdiplus_renderer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <optional>
#include <vector>

#include "activex/core/image_win/gdiplus_image.h"
#include "activex/core/image_win/tests/gdiplus_test_pictures.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"
#include "tests/support/test_window.h"

using namespace pelmora;
using test::PatternArgb;

namespace {

constexpr int kWidth = 6;
constexpr int kHeight = 4;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A 32-bit top-down surface of width x height pixels, all bytes 0 at the start.
class Surface {
public:
    Surface(int width, int height) : width_(width), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info = TopDownBitmapInfo(width, height);
        section_ = UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
        selected_.emplace(dc_.get(), section_.get());
        size_ = static_cast<size_t>(width) * height * 4;
    }
    HDC dc() const { return dc_.get(); }
    // Colour without alpha (GDI leaves alpha as drawing left it), as 0xRRGGBB.
    uint32_t Rgb(int x, int y) const {
        GdiFlush();
        uint32_t pixel = 0;
        std::memcpy(&pixel, static_cast<const uint8_t*>(bits_) + (static_cast<size_t>(y) * width_ + x) * 4, 4);
        return pixel & 0xFFFFFF;
    }
    std::vector<uint8_t> Bytes() const {
        GdiFlush();
        const auto* begin = static_cast<const uint8_t*>(bits_);
        return std::vector<uint8_t>(begin, begin + size_);
    }

private:
    int width_;
    UniqueMemoryDc dc_;
    UniqueBitmap section_;
    void* bits_ = nullptr;
    size_t size_ = 0;
    std::optional<SelectedObject> selected_;
};

// Pixels taken whole, so that every destination pixel shows exactly one source pixel.
constexpr RenderQuality kExact{Gdiplus::InterpolationModeNearestNeighbor, 1, 1, Gdiplus::PixelOffsetModeHalf};

// 0 when `seen` is the exact pixel, 1 when it is its neighbour along a reversed axis (see the
// turned-picture test); anything else fails.
int SamplingShift(uint32_t seen, uint32_t exact, uint32_t neighbour) {
    if (seen == (exact & 0xFFFFFF)) return 0;
    EXPECT_EQ(seen, neighbour & 0xFFFFFF);
    return 1;
}

class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(token_->Running());
        const UniqueBitmap bitmap = test::PatternBitmap(kWidth, kHeight);
        ASSERT_TRUE(bitmap);
        ASSERT_TRUE(pattern_.LoadPicture_DIBhandle(bitmap.get(), token_, true));
        renderer_.AttachTokenClass(token_);
    }

    std::shared_ptr<GdiplusToken> token_ = GdiplusToken::Start();
    GdiplusImage pattern_;
    GdiplusRenderer renderer_;
};

}  // namespace

TEST_F(Renderer, MembersThatNeedGdiplusRefuseWithoutToken) {
    const GdiplusRenderer bare;
    Surface surface(4, 4);
    EXPECT_FALSE(bare.CreateHGraphicsFromHDC(surface.dc()));
    EXPECT_FALSE(bare.CreateHGraphicsFromHWND(GetDesktopWindow()));
    UniqueGpGraphics graphics = renderer_.CreateHGraphicsFromHDC(surface.dc());
    ASSERT_TRUE(graphics);
    EXPECT_FALSE(bare.DestroyHGraphics(graphics));
    EXPECT_TRUE(graphics);  // left to its owner
    EXPECT_FALSE(bare.SetHGraphicsQuality(graphics.get(), 7, 4, 2, 2));
    EXPECT_FALSE(bare.RenderToHGraphics(pattern_.Handle(), graphics.get(), {0, 0, 4, 4}, {0, 0, 4, 4}, nullptr));
    EXPECT_FALSE(bare.EraseHGraphics(graphics.get(), kWhite));
    EXPECT_FALSE(bare.DrawRectangle(graphics.get(), {0, 0, 4, 4}, nullptr, kWhite));
    EXPECT_FALSE(bare.DrawLine(graphics.get(), nullptr, 0, 0, 3, 3));
    EXPECT_FALSE(bare.ResetWorldTransform(graphics.get()));
    EXPECT_FALSE(bare.RotateHGraphics(graphics.get(), 90, 1, 1));
    EXPECT_EQ(surface.Rgb(1, 1), 0u);  // nothing drawn
    // Handles missing with a token.
    EXPECT_FALSE(renderer_.CreateHGraphicsFromHDC(nullptr));
    EXPECT_FALSE(renderer_.EraseHGraphics(nullptr, kWhite));
    EXPECT_FALSE(renderer_.RenderImageClassToDC(nullptr, surface.dc()));
    EXPECT_FALSE(renderer_.RenderImageClassToDC(&pattern_, nullptr));
    GdiplusImage empty;
    EXPECT_FALSE(renderer_.RenderImageClassToDC(&empty, surface.dc()));
    EXPECT_TRUE(renderer_.DestroyHGraphics(graphics));
    EXPECT_FALSE(graphics);
}

TEST_F(Renderer, LaterTokenLeavesTheFirst) {
    GdiplusRenderer renderer;
    renderer.AttachTokenClass(nullptr);
    EXPECT_FALSE(renderer.HasRunningToken());
    renderer.AttachTokenClass(token_);
    const auto second = GdiplusToken::Start();
    renderer.AttachTokenClass(second);
    EXPECT_TRUE(renderer.HasRunningToken());
    EXPECT_EQ(second->UserCount(), 0u);  // the renderer is no user
}

TEST_F(Renderer, SizesOfZeroDrawThePictureAtItsOwnSize) {
    Surface surface(12, 10);
    ASSERT_TRUE(renderer_.RenderImageClassToDC(&pattern_, surface.dc(), {3, 5, 0, 0}));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 3 && x < 3 + kWidth && y >= 5 && y < 5 + kHeight;
            EXPECT_EQ(surface.Rgb(x, y), inside ? PatternArgb(x - 3, y - 5) & 0xFFFFFF : 0u) << x << "," << y;
        }
    }
}

TEST_F(Renderer, QuarterTurnIsAboutTheCentreOfTheDestination) {
    // Destination (10, 20, 6, 4), centre (13, 22): turned a quarter clockwise the picture covers
    // x 11..14 and y 19..24, and destination pixel (x, y) shows source pixel (y - 19, 14 - x).
    pattern_.SetRotation(90);
    Surface surface(30, 30);
    ASSERT_TRUE(renderer_.RenderImageClassToDC(&pattern_, surface.dc(), {10, 20, kWidth, kHeight}, {}, kExact));
    // Wine samples at pixel corners, not centres: along an axis the turn reverses it lands one
    // pixel further. The picture's place and orientation must hold either way.
    const int shift = SamplingShift(surface.Rgb(13, 21), PatternArgb(2, 1), PatternArgb(2, 2));
    for (int y = 19; y < 25; ++y) {
        for (int x = 12; x < 15; ++x) {
            EXPECT_EQ(surface.Rgb(x, y), PatternArgb(y - 19, 14 - x + shift) & 0xFFFFFF) << x << "," << y;
        }
    }
    for (const POINT outside : {POINT{9, 22}, POINT{16, 22}, POINT{13, 18}, POINT{13, 25}}) {
        EXPECT_EQ(surface.Rgb(outside.x, outside.y), 0u) << outside.x << "," << outside.y;
    }
}

TEST_F(Renderer, WholeTurnsDrawAsUnturned) {
    Surface plain(12, 12);
    ASSERT_TRUE(renderer_.RenderImageClassToDC(&pattern_, plain.dc(), {2, 3, 8, 5}));
    for (const float rotation : {360.0f, 720.0f, -360.0f}) {
        SCOPED_TRACE(rotation);
        pattern_.SetRotation(rotation);
        Surface turned(12, 12);
        ASSERT_TRUE(renderer_.RenderImageClassToDC(&pattern_, turned.dc(), {2, 3, 8, 5}));
        EXPECT_EQ(turned.Bytes(), plain.Bytes());
    }
}

TEST_F(Renderer, BackgroundFillsTheDestinationFirst) {
    pattern_.SetGlobalTransparencyPct(100);  // the picture itself leaves no trace
    {
        SCOPED_TRACE("colour");
        Surface surface(10, 10);
        ASSERT_TRUE(renderer_.RenderImageClassToDC(&pattern_, surface.dc(), {2, 2, 0, 0}, {}, {}, {kWhite, nullptr}));
        EXPECT_EQ(surface.Rgb(2, 2), 0xFFFFFFu);
        EXPECT_EQ(surface.Rgb(7, 5), 0xFFFFFFu);
        EXPECT_EQ(surface.Rgb(8, 5), 0u);
        EXPECT_EQ(surface.Rgb(1, 2), 0u);
    }
    {
        SCOPED_TRACE("caller's brush, turned");
        Gdiplus::GpSolidFill* solid = nullptr;
        ASSERT_EQ(GP::GdipCreateSolidFill(0xFF00FF00, &solid), Gdiplus::Ok);
        const UniqueGpBrush brush(solid);
        pattern_.SetRotation(90);
        Surface surface(20, 20);
        ASSERT_TRUE(
            renderer_.RenderImageClassToDC(&pattern_, surface.dc(), {4, 4, 6, 4}, {}, {}, {kWhite, brush.get()}));
        EXPECT_EQ(surface.Rgb(7, 6), 0x00FF00u);  // the centre
        EXPECT_EQ(surface.Rgb(4, 4), 0u);         // outside the turned rectangle
        Gdiplus::ARGB colour = 0;
        EXPECT_EQ(GP::GdipGetSolidFillColor(solid, &colour), Gdiplus::Ok);  // left alone
        EXPECT_EQ(colour, 0xFF00FF00u);
    }
}

TEST_F(Renderer, QualityStopsAtTheFirstSettingRefused) {
    Surface surface(4, 4);
    UniqueGpGraphics graphics = renderer_.CreateHGraphicsFromHDC(surface.dc());
    ASSERT_TRUE(graphics);
    EXPECT_TRUE(renderer_.SetHGraphicsQuality(graphics.get(), 7, 4, 2, 2));
    Gdiplus::SmoothingMode smoothing{};
    ASSERT_EQ(GP::GdipGetSmoothingMode(graphics.get(), &smoothing), Gdiplus::Ok);
    EXPECT_EQ(smoothing, Gdiplus::SmoothingModeAntiAlias);
    // An interpolation mode GDI+ refuses: nothing after it is set.
    EXPECT_FALSE(renderer_.SetHGraphicsQuality(graphics.get(), Gdiplus::InterpolationModeInvalid, 3, 2, 2));
    ASSERT_EQ(GP::GdipGetSmoothingMode(graphics.get(), &smoothing), Gdiplus::Ok);
    EXPECT_EQ(smoothing, Gdiplus::SmoothingModeAntiAlias);
}

TEST_F(Renderer, ShapesFillThenOutline) {
    Surface surface(16, 16);
    UniqueGpGraphics graphics = renderer_.CreateHGraphicsFromHDC(surface.dc());
    ASSERT_TRUE(graphics);
    EXPECT_FALSE(renderer_.DrawRectangle(graphics.get(), {1, 1, 4, 4}));  // nothing to draw with
    EXPECT_FALSE(renderer_.DrawLines(graphics.get(), nullptr, nullptr, 0));
    EXPECT_FALSE(renderer_.DrawPolygon(graphics.get(), nullptr, 0, 0, nullptr, kWhite));
    EXPECT_TRUE(renderer_.DrawRectangle(graphics.get(), {1, 1, 4, 4}, nullptr, 0xFF0000FF));
    Gdiplus::GpPen* pen = nullptr;
    ASSERT_EQ(GP::GdipCreatePen1(0xFFFF0000, 1, Gdiplus::UnitPixel, &pen), Gdiplus::Ok);
    const UniqueGpPen outline(pen);
    const PixelRect rects[] = {{8, 1, 4, 4}, {8, 8, 4, 4}};
    EXPECT_TRUE(renderer_.DrawRectangles(graphics.get(), rects, 2, pen, 0xFF00FF00));
    const POINT line[] = {{1, 12}, {5, 12}};
    EXPECT_TRUE(renderer_.DrawLines(graphics.get(), pen, line, 2));
    graphics.reset();
    EXPECT_EQ(surface.Rgb(2, 2), 0x0000FFu);    // filled blue
    EXPECT_EQ(surface.Rgb(8, 1), 0xFF0000u);    // outline corner
    EXPECT_EQ(surface.Rgb(10, 10), 0x00FF00u);  // inside the second rectangle
    EXPECT_EQ(surface.Rgb(3, 12), 0xFF0000u);   // the line
    EXPECT_EQ(surface.Rgb(6, 6), 0u);
}

// A pen of three pixels, so that a line covers its pixel whichever way the drawing rounds.
UniqueGpPen WidePen(uint32_t argb) {
    UniqueGpPen pen;
    EXPECT_EQ(GP::GdipCreatePen1(argb, 3, Gdiplus::UnitPixel, pen.out()), Gdiplus::Ok);
    return pen;
}

TEST_F(Renderer, EllipsesTakeTheBrushBeforeTheColourThenTheOutline) {
    Surface surface(24, 24);
    UniqueGpGraphics graphics = renderer_.CreateHGraphicsFromHDC(surface.dc());
    ASSERT_TRUE(graphics);
    const UniqueGpPen red = WidePen(0xFFFF0000);
    Gdiplus::GpSolidFill* solid = nullptr;
    ASSERT_EQ(GP::GdipCreateSolidFill(0xFF00FF00, &solid), Gdiplus::Ok);
    const UniqueGpBrush green(solid);

    EXPECT_FALSE(renderer_.DrawEllipse(graphics.get(), {1, 1, 10, 10}));  // nothing to draw with
    EXPECT_TRUE(renderer_.DrawEllipse(graphics.get(), {1, 1, 10, 10}, nullptr, 0xFF0000FF));
    EXPECT_TRUE(renderer_.DrawEllipse(graphics.get(), {12, 1, 10, 10}, nullptr, 0xFF0000FF, green.get()));
    EXPECT_TRUE(renderer_.DrawEllipse(graphics.get(), {1, 12, 10, 10}, red.get()));
    EXPECT_TRUE(renderer_.DrawEllipse(graphics.get(), {12, 12, 10, 10}, red.get(), 0xFF0000FF));
    graphics.reset();
    EXPECT_EQ(surface.Rgb(6, 6), 0x0000FFu);    // filled with the colour
    EXPECT_EQ(surface.Rgb(1, 1), 0u);           // the box's corner lies outside the ellipse
    EXPECT_EQ(surface.Rgb(17, 6), 0x00FF00u);   // the brush, not the colour
    EXPECT_EQ(surface.Rgb(6, 12), 0xFF0000u);   // outline only: its top
    EXPECT_EQ(surface.Rgb(6, 17), 0u);          // and nothing inside
    EXPECT_EQ(surface.Rgb(17, 17), 0x0000FFu);  // filled, then outlined
    EXPECT_EQ(surface.Rgb(17, 12), 0xFF0000u);
}

TEST_F(Renderer, PolygonsFillByTheirFillModeThenOutline) {
    // A five-pointed star drawn in one stroke: its middle is gone round twice, which the alternate
    // mode (0) leaves empty and the winding mode (1) fills; its points are filled in both.
    const POINT star[] = {{12, 2}, {18, 20}, {2, 9}, {22, 9}, {6, 20}};
    for (const int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Surface surface(24, 24);
        UniqueGpGraphics graphics = renderer_.CreateHGraphicsFromHDC(surface.dc());
        ASSERT_TRUE(graphics);
        EXPECT_TRUE(renderer_.DrawPolygon(graphics.get(), star, 5, mode, nullptr, 0xFF0000FF));
        graphics.reset();
        EXPECT_EQ(surface.Rgb(12, 12), mode == 0 ? 0u : 0x0000FFu);
        EXPECT_EQ(surface.Rgb(12, 6), 0x0000FFu);
        EXPECT_EQ(surface.Rgb(2, 20), 0u);
    }
    Surface surface(24, 24);
    UniqueGpGraphics graphics = renderer_.CreateHGraphicsFromHDC(surface.dc());
    ASSERT_TRUE(graphics);
    const UniqueGpPen red = WidePen(0xFFFF0000);
    const POINT triangle[] = {{2, 2}, {20, 2}, {2, 20}};
    EXPECT_FALSE(renderer_.DrawPolygon(graphics.get(), triangle, 3, 0));  // nothing to draw with
    EXPECT_TRUE(renderer_.DrawPolygon(graphics.get(), triangle, 3, 0, red.get()));
    graphics.reset();
    EXPECT_EQ(surface.Rgb(10, 2), 0xFF0000u);  // the outline
    EXPECT_EQ(surface.Rgb(6, 6), 0u);          // not filled
    EXPECT_EQ(surface.Rgb(16, 16), 0u);
}

TEST_F(Renderer, LinesFollowTheTurnedWorldUntilItIsReset) {
    Surface surface(24, 24);
    UniqueGpGraphics graphics = renderer_.CreateHGraphicsFromHDC(surface.dc());
    ASSERT_TRUE(graphics);
    const UniqueGpPen red = WidePen(0xFFFF0000);
    const UniqueGpPen blue = WidePen(0xFF0000FF);
    const UniqueGpPen green = WidePen(0xFF00FF00);
    EXPECT_FALSE(renderer_.DrawLine(graphics.get(), nullptr, 2, 2, 10, 2));  // no pen
    EXPECT_TRUE(renderer_.DrawLine(graphics.get(), red.get(), 2, 3, 12, 3));
    // A quarter turn clockwise, then moved to (20, 6): the line along x from the origin runs down
    // from (20, 6).
    EXPECT_TRUE(renderer_.RotateHGraphics(graphics.get(), 90, 20, 6));
    EXPECT_TRUE(renderer_.DrawLine(graphics.get(), blue.get(), 0, 0, 12, 0));
    EXPECT_TRUE(renderer_.ResetWorldTransform(graphics.get()));
    EXPECT_TRUE(renderer_.DrawLine(graphics.get(), green.get(), 2, 20, 12, 20));
    graphics.reset();
    EXPECT_EQ(surface.Rgb(7, 3), 0xFF0000u);
    EXPECT_EQ(surface.Rgb(20, 12), 0x0000FFu);  // turned and moved
    EXPECT_EQ(surface.Rgb(6, 1), 0u);           // not where the unturned line would be
    EXPECT_EQ(surface.Rgb(7, 20), 0x00FF00u);   // drawn as given again
    EXPECT_EQ(surface.Rgb(0, 12), 0u);          // not where the turn would have put it
}

TEST_F(Renderer, SurfaceOnAWindow) {
    EXPECT_FALSE(renderer_.CreateHGraphicsFromHWND(nullptr));
    const UniqueWindow window =
        test::MakeTestWindow(L"PelmoraRendererTest", DefWindowProcW, 0, WS_POPUP, L"", RECT{0, 0, 32, 32});
    ASSERT_TRUE(window);
    UniqueGpGraphics graphics = renderer_.CreateHGraphicsFromHWND(window.get());
    ASSERT_TRUE(graphics);
    HDC dc = nullptr;  // the surface draws on the window's own device context
    ASSERT_EQ(GP::GdipGetDC(graphics.get(), &dc), Gdiplus::Ok);
    EXPECT_EQ(WindowFromDC(dc), window.get());
    EXPECT_EQ(GP::GdipReleaseDC(graphics.get(), dc), Gdiplus::Ok);
    const UniqueGpPen red = WidePen(0xFFFF0000);
    EXPECT_TRUE(renderer_.EraseHGraphics(graphics.get(), kWhite));
    EXPECT_TRUE(renderer_.DrawLine(graphics.get(), red.get(), 0, 0, 31, 31));
    EXPECT_TRUE(renderer_.DestroyHGraphics(graphics));
}

TEST_F(Renderer, DrawsIntoAPictureAndOntoAnother) {
    UniqueGpGraphics graphics = renderer_.CreateGraphicsFromImageClass(&pattern_);
    ASSERT_TRUE(graphics);
    GdiplusImage copy;
    ASSERT_TRUE(pattern_.CloneImage(copy, kWidth, kHeight, false));
    ASSERT_TRUE(renderer_.EraseHGraphics(graphics.get(), 0xFF102030));
    graphics.reset();
    EXPECT_EQ(pattern_.GetPixel(0, 0), 0xFF102030u);
    // The untouched copy drawn back over the top-left quarter.
    graphics = renderer_.CreateGraphicsFromImageClass(&pattern_);
    ASSERT_TRUE(graphics);
    ASSERT_TRUE(renderer_.RenderToHGraphics(copy.Handle(), graphics.get(), {0, 0, 3, 2}, {0, 0, 3, 2}, nullptr));
    ASSERT_TRUE(renderer_.RenderImageClassToHGraphics(&copy, graphics.get(), {3, 2, 3, 2}, {3, 2, 3, 2}));
    graphics.reset();
    EXPECT_EQ(pattern_.GetPixel(1, 1), PatternArgb(1, 1));
    EXPECT_EQ(pattern_.GetPixel(4, 3), PatternArgb(4, 3));
    EXPECT_EQ(pattern_.GetPixel(4, 0), 0xFF102030u);
}

TEST_F(Renderer, ParallelogramTakesThePictureMirrored) {
    // Corners swapped left for right: the picture lands mirrored in a 6 x 4 box at (1, 1).
    Surface surface(10, 8);
    const POINT corners[3] = {{7, 1}, {1, 1}, {7, 5}};
    ASSERT_TRUE(renderer_.PlgBltImageClassToDC(&pattern_, surface.dc(), corners, {}, kExact));
    const int shift = SamplingShift(surface.Rgb(3, 2), PatternArgb(3, 1), PatternArgb(4, 1));
    for (int y = 1; y < 5; ++y) {
        for (int x = 2; x < 7; ++x) {
            EXPECT_EQ(surface.Rgb(x, y), PatternArgb(6 - x + shift, y - 1) & 0xFFFFFF) << x << "," << y;
        }
    }
    EXPECT_EQ(surface.Rgb(8, 2), 0u);
    EXPECT_EQ(surface.Rgb(3, 6), 0u);
}
