// The icon drawing on a memory surface: an icon of 15 x 15 pixels (rows padded from 45 to 48
// bytes) whose left half is the mask colour and whose right half is pure red.
#include <windows.h>

#include <gtest/gtest.h>

#include "activex/controls/themed_button/icon_win/icon_painting.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"

using namespace pelmora;

namespace {

constexpr int kSize = 15;
constexpr COLORREF kMask = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

UniqueIcon HalfRedIcon() {
    WindowDc screen(nullptr);
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    UniqueBitmap colour(CreateCompatibleBitmap(screen.get(), kSize, kSize));
    UniqueBitmap mask(CreateBitmap(kSize, kSize, 1, 1, nullptr));
    {
        SelectedObject selected(dc.get(), colour.get());
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) SetPixelV(dc.get(), x, y, x < 7 ? kMask : kRed);
    }
    {
        SelectedObject selected(dc.get(), mask.get());
        PatBlt(dc.get(), 0, 0, kSize, kSize, BLACKNESS);  // every pixel of the icon is drawn
    }
    ICONINFO parts{TRUE, 0, 0, mask.get(), colour.get()};
    return UniqueIcon(CreateIconIndirect(&parts));
}

// A 16 x 16 icon drawn through its alpha channel, as the system's modern icons are: an opaque
// red disc with a white stroke, a half-transparent red ring round it and transparent corners (the
// mask marks the corners only).
UniqueIcon AlphaIcon() {
    constexpr int kAlphaSize = 16;
    BITMAPINFO info = TopDownBitmapInfo(kAlphaSize, kAlphaSize);
    void* bits = nullptr;
    UniqueBitmap colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueBitmap mask(CreateBitmap(kAlphaSize, kAlphaSize, 1, 1, nullptr));
    if (!colour || !mask) return UniqueIcon();
    WindowDc screen(nullptr);
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    {
        SelectedObject selected(dc.get(), mask.get());
        for (int y = 0; y < kAlphaSize; ++y)
            for (int x = 0; x < kAlphaSize; ++x) {
                const int dx = 2 * x - 15, dy = 2 * y - 15;  // from the centre, in half pixels
                SetPixelV(dc.get(), x, y, dx * dx + dy * dy > 15 * 15 ? RGB(255, 255, 255) : RGB(0, 0, 0));
            }
    }
    auto* pixel = static_cast<uint8_t*>(bits);
    for (int y = 0; y < kAlphaSize; ++y)
        for (int x = 0; x < kAlphaSize; ++x, pixel += 4) {
            const int dx = 2 * x - 15, dy = 2 * y - 15;
            const int distance = dx * dx + dy * dy;
            const bool stroke = x == 7 && y >= 4 && y <= 11;
            const uint8_t alpha = distance <= 11 * 11 ? 255 : distance <= 15 * 15 ? 128 : 0;
            // Colours with their alpha, not premultiplied, as icon files hold them.
            pixel[0] = alpha && stroke ? 255 : 0;
            pixel[1] = alpha && stroke ? 255 : 0;
            pixel[2] = alpha ? 255 : 0;
            pixel[3] = alpha;
        }
    GdiFlush();
    ICONINFO parts{TRUE, 0, 0, mask.get(), colour.get()};
    return UniqueIcon(CreateIconIndirect(&parts));
}

// A 40 x 30 surface in blue.
struct Surface {
    Surface() {
        RECT all{0, 0, 40, 30};
        UniqueBrush blue(CreateSolidBrush(kBlue));
        FillRect(dc.get(), &all, blue.get());
    }
    COLORREF At(int x, int y) const { return GetPixel(dc.get(), x, y); }
    WindowDc screen{nullptr};
    UniqueMemoryDc dc{CreateCompatibleDC(screen.get())};
    UniqueBitmap bitmap{CreateCompatibleBitmap(screen.get(), 40, 30)};
    SelectedObject selected{dc.get(), bitmap.get()};
};

}  // namespace

TEST(IconPainting, MaskedCopyKeepsTheBackgroundUnderTheMaskColour) {
    UniqueIcon icon = HalfRedIcon();
    ASSERT_TRUE(icon);
    struct Case {
        const char* name;
        MaskedPictureRule rule;
        COLORREF red;  // what the red half becomes
    } const cases[] = {
        {"copy", {}, kRed},
        {"grey", {std::nullopt, false, true, false}, RGB(76, 76, 76)},
        {"shadow", {Rgb{0x808080}, false, false, false}, RGB(128, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface;
        DrawMaskedPicture(surface.dc.get(), surface.dc.get(), 10, 5, kSize, kSize, ButtonPicture{icon.get()}, kMask,
                          kMask, c.rule);
        EXPECT_EQ(surface.At(10, 5), kBlue) << "the mask colour is transparent";
        EXPECT_EQ(surface.At(16, 19), kBlue);
        EXPECT_EQ(surface.At(17, 5), c.red);
        EXPECT_EQ(surface.At(24, 19), c.red) << "the last column and row of a padded row";
        EXPECT_EQ(surface.At(25, 5), kBlue) << "nothing beyond the picture";
    }
    Surface nothing;
    DrawMaskedPicture(nothing.dc.get(), nothing.dc.get(), 10, 5, 0, kSize, ButtonPicture{icon.get()}, kMask, kMask, {});
    EXPECT_EQ(nothing.At(20, 10), kBlue) << "a size of 0 draws nothing";
}

TEST(IconPainting, GreyIconOfADisabledButton) {
    Surface surface;
    EXPECT_FALSE(PaintIconGrayscale(surface.dc.get(), nullptr, 0, 0, 16, 16));
    UniqueIcon icon = HalfRedIcon();
    ASSERT_TRUE(PaintIconGrayscale(surface.dc.get(), icon.get(), 10, 5, kSize, kSize));
    EXPECT_EQ(surface.At(20, 10), RGB(84, 84, 84)) << "red weighs 0.33";
    EXPECT_EQ(surface.At(12, 10), kMask) << "one of the sixteen greys stays";
}

// A disabled button's modern icon: the grey keeps the icon's alpha, so the icon keeps its shape
// (the colour alone greyed, every pixel's transparency as it was).
TEST(IconPainting, GreyIconKeepsItsAlpha) {
    UniqueIcon icon = AlphaIcon();
    ASSERT_TRUE(icon);
    Surface coloured;
    ASSERT_TRUE(DrawIconEx(coloured.dc.get(), 10, 5, icon.get(), 16, 16, 0, nullptr, DI_NORMAL));
    ASSERT_EQ(coloured.At(10 + 4, 5 + 7), kRed) << "the icon draws through its alpha channel";

    Surface surface;
    ASSERT_TRUE(PaintIconGrayscale(surface.dc.get(), icon.get(), 10, 5, 16, 16));
    EXPECT_EQ(surface.At(10 + 4, 5 + 7), RGB(84, 84, 84)) << "the opaque disc, grey";
    EXPECT_EQ(surface.At(10 + 7, 5 + 8), RGB(255, 255, 255)) << "the stroke, one of the sixteen greys";
    EXPECT_EQ(surface.At(10, 5), kBlue) << "a transparent corner";
    // Half of the grey over half of the blue behind it.
    const COLORREF ring = surface.At(10 + 7, 5 + 1);
    EXPECT_NEAR(GetRValue(ring), 42, 3);
    EXPECT_NEAR(GetGValue(ring), 42, 3);
    EXPECT_NEAR(GetBValue(ring), 142, 3);
}
