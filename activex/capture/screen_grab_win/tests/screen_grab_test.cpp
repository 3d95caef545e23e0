// Grabbing shows what is on the screen: a window of a known colour at a known place is found at
// that place in the grabbed bitmap.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "activex/capture/screen_grab_win/screen_grab.h"
#include "activex/capture/screen_grab_win/tests/grab_test_support.h"
#include "activex/core/clipboard_win/clipboard.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

using namespace pelmora;
using pelmora::testing::Pixels;
using pelmora::testing::PumpPending;

namespace {

// Three different channel values, so an exchange of red and blue cannot go unnoticed.
constexpr COLORREF kPatch = RGB(200, 30, 90);

// A topmost popup window filled with `colour` by its class brush.
class Patch : public pelmora::testing::TestWindow {
public:
    // A plain popup has no frame or caption, so the class brush covers the window right up to its
    // corners and the corner pixels can be compared.
    Patch(int left, int top, int width, int height, COLORREF colour)
        : TestWindow(WS_POPUP, left, top, width, height, colour) {}
};

}  // namespace

TEST(ScreenGrab, HoldsTheScreensPixels) {
    Patch patch(10, 20, 100, 50, kPatch);
    const SIZE screen = ScreenSizeInPixels();
    // The patch covers columns 10 to 109 and rows 20 to 69; a smaller screen would cut it off and
    // put the pixel lookups outside the grab.
    ASSERT_GT(screen.cx, 110);
    ASSERT_GT(screen.cy, 70);
    // A COLORREF keeps red in its lowest byte while a bitmap pixel keeps blue there, so the
    // channels are put in the other order: 0x5A1EC8 becomes 0xC81E5A.
    const uint32_t expected = (GetRValue(kPatch) << 16) | (GetGValue(kPatch) << 8) | GetBValue(kPatch);
    // The display server may take a moment to show the new window: grab until it shows, a
    // bounded number of times.
    std::vector<uint32_t> pixels;
    // Fifty tries with 100 ms between them give the window about five seconds. If it never shows,
    // the loop just ends and the checks below fail on the last grab.
    for (int attempt = 0; attempt < 50; ++attempt) {
        UniqueBitmap grab = GrabScreen();
        pixels = Pixels(grab.get(), screen.cx, screen.cy);
        if ((pixels[20 * screen.cx + 10] & 0xFFFFFF) == expected) break;
        // This thread owns the window, so it must handle its messages here or the patch might
        // never paint itself.
        PumpPending();
        Sleep(100);
    }
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * screen.cx + x] & 0xFFFFFF; };
    // The first and the last pixel of the patch and one from its middle: a shift of the grab by a
    // single pixel in any direction fails one of the two corners.
    EXPECT_EQ(at(10, 20), expected);
    EXPECT_EQ(at(109, 69), expected);
    EXPECT_EQ(at(60, 45), expected);
}

TEST(ScreenGrab, PartOfTheScreen) {
    Patch patch(10, 20, 100, 50, kPatch);
    const uint32_t expected = (GetRValue(kPatch) << 16) | (GetGValue(kPatch) << 8) | GetBValue(kPatch);
    std::vector<uint32_t> pixels;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // The same rectangle as the patch, so the grab should hold nothing but its colour.
        UniqueBitmap grab = GrabWindowArea(GetDesktopWindow(), false, 10, 20, 100, 50);
        pixels = Pixels(grab.get(), 100, 50);
        if ((pixels[0] & 0xFFFFFF) == expected) break;
        PumpPending();
        Sleep(100);
    }
    EXPECT_EQ(pixels[0] & 0xFFFFFF, expected) << "the first pixel is the screen's (10, 20)";
    // The last pixel, (99, 49) of the grab, is the screen's (109, 69); it shows that the size was
    // kept as well as the origin.
    EXPECT_EQ(pixels.back() & 0xFFFFFF, expected);
}

TEST(ScreenGrab, AnEmptyAreaIsAnError) {
    // Each size has one bad side and one good side of 10, so both sides must be checked, for zero
    // as well as, in the width, for a negative value.
    for (const SIZE size : {SIZE{0, 10}, SIZE{10, 0}, SIZE{-5, 10}})
        EXPECT_THROW(GrabWindowArea(GetDesktopWindow(), false, 0, 0, size.cx, size.cy), WinError);
}

namespace {

// A bitmap of the screen's format whose pixel (x, y) is RGB(x, y, 7).
UniqueBitmap Gradient(int width, int height) {
    WindowDc screen(nullptr);
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    SelectedObject selected(dc.get(), bitmap.get());
    // Each pixel states its own position in red and green. This holds up to 256 in either
    // direction, after which the byte-sized channels wrap round and positions repeat.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixelV(dc.get(), x, y, RGB(x, y, 7));
    return bitmap;
}

}  // namespace

TEST(ScreenGrab, CropKeepsTheSelectedPixels) {
    UniqueBitmap frozen = Gradient(200, 120);
    UniqueBitmap part = CropBitmap(frozen.get(), 10, 20, 100, 50);
    BITMAP info{};
    ASSERT_NE(GetObjectW(part.get(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 100);
    EXPECT_EQ(info.bmHeight, 50);
    const std::vector<uint32_t> pixels = Pixels(part.get(), 100, 50);
    // Red holds the column and green the row, so the crop's first pixel must read (10, 20), and
    // its last (10 + 99, 20 + 49).
    EXPECT_EQ(pixels.front() & 0xFFFFFF, (10u << 16) | (20u << 8) | 7u) << "the first pixel is (10, 20)";
    EXPECT_EQ(pixels.back() & 0xFFFFFF, (109u << 16) | (69u << 8) | 7u) << "the last pixel is (109, 69)";
    EXPECT_THROW(CropBitmap(frozen.get(), 0, 0, 0, 5), WinError);
}

TEST(ScreenGrab, CroppedPartReachesTheClipboard) {
    UniqueBitmap frozen = Gradient(200, 120);
    UniqueBitmap part = CropBitmap(frozen.get(), 10, 20, 100, 50);
    {
        // The writer gets its own block so that it is gone before the clipboard is opened again
        // for reading.
        Clipboard clipboard;
        clipboard.Open();
        clipboard.Clear();
        ASSERT_TRUE(clipboard.SetBitmap(part));
        EXPECT_FALSE(part) << "the clipboard owns the bitmap";
    }
    // Must stay open while `held` is in use. The handle from GetClipboardData belongs to the
    // clipboard, so it is neither deleted here nor used after closing.
    ClipboardScope open;
    ASSERT_TRUE(open);
    const auto held = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(held, nullptr);
    const std::vector<uint32_t> pixels = Pixels(held, 100, 50);
    EXPECT_EQ(pixels.front() & 0xFFFFFF, (10u << 16) | (20u << 8) | 7u);
}
