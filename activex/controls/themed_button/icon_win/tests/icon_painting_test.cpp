// The icon drawing on a memory surface: an icon of 15 x 15 pixels (rows padded from 45 to 48
// bytes) whose left half is the mask colour and whose right half is pure red.
#include <windows.h>

#include <gtest/gtest.h>

#include "activex/controls/themed_button/icon_win/icon_painting.h"
#include "common/win/owners.h"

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
