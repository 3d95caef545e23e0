// Grabs as OLE pictures: the picture holds the grabbed pixels of the window, of its client area or of
// the screen, owns its handles, holds no palette on a true-colour display, and a failed grab throws.
#include <windows.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <wrl/client.h>

#include <cstdint>
#include <vector>

#include "activex/capture/screen_grab_win/bitmap_picture.h"
#include "activex/capture/screen_grab_win/capture_picture.h"
#include "activex/capture/screen_grab_win/screen_grab.h"
#include "activex/capture/screen_grab_win/system_palette.h"
#include "activex/capture/screen_grab_win/tests/grab_test_support.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

using Microsoft::WRL::ComPtr;
using namespace pelmora;
using pelmora::testing::PixelOf;
using pelmora::testing::Pixels;
using pelmora::testing::PumpPending;
using pelmora::testing::TestWindow;

namespace {

// The three channels differ within each colour, so a mix-up of red and blue would show in the
// comparisons.
constexpr COLORREF kLeft = RGB(200, 30, 90);
constexpr COLORREF kRight = RGB(20, 160, 60);

// Paints the left half of its client area kLeft and the right half kRight.
LRESULT CALLBACK TwoHalves(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The default procedure also erases with the class brush, which is black in the tests that use
    // this procedure, so a client area not yet painted matches neither colour.
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    const PaintScope paint(window);
    if (!paint) return 0;
    RECT client{};
    if (!GetClientRect(window, &client)) return 0;
    const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));  // a stock object: nothing to free
    RECT half = client;
    // Integer division, and FillRect leaves out the right edge: a width of 118 gives columns 0 to
    // 58 to the left half and 59 to 117 to the right. An odd width gives its extra column to the
    // right half.
    half.right = client.right / 2;
    SetDCBrushColor(paint.get(), kLeft);
    FillRect(paint.get(), &half, brush);
    half.left = half.right;
    half.right = client.right;
    SetDCBrushColor(paint.get(), kRight);
    FillRect(paint.get(), &half, brush);
    return 0;
}

HBITMAP BitmapOf(IPicture* picture) {
    OLE_HANDLE handle = 0;
    EXPECT_EQ(picture->get_Handle(&handle), S_OK);
    // OLE_HANDLE is 32 bits wide, so it is widened before it becomes a pointer-sized handle. The
    // bitmap still belongs to the picture: use it only while the picture lives, and do not delete
    // it.
    return reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    // `info` starts zeroed, so a failed call answers 0 x 0 besides failing the test.
    EXPECT_NE(GetObjectW(bitmap, sizeof(info), &info), 0);
    return {info.bmWidth, info.bmHeight};
}

// The picture's bitmap pixels (its type checked first).
std::vector<uint32_t> PicturePixels(IPicture* picture, SIZE& size) {
    // Starts as a value that the check below rejects, so a call that writes nothing cannot pass.
    SHORT type = PICTYPE_UNINITIALIZED;
    EXPECT_EQ(picture->get_Type(&type), S_OK);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    const HBITMAP bitmap = BitmapOf(picture);
    size = BitmapSize(bitmap);
    return Pixels(bitmap, size.cx, size.cy);
}

// Grabs with `grab` until `ready` holds for the picture's pixels (the display server may take a
// moment to show a new window), a bounded number of times; answers the last grab.
template <typename Grab, typename Ready>
ComPtr<IPicture> GrabWhen(Grab grab, Ready ready, std::vector<uint32_t>& pixels, SIZE& size) {
    ComPtr<IPicture> picture;
    // At most 50 grabs with 100 ms after each failed one, about 5 seconds of sleeping. If `ready`
    // never holds, the last pixels come back without an error, so the tests check the same pixel
    // again themselves.
    for (int attempt = 0; attempt < 50; ++attempt) {
        picture = grab();
        pixels = PicturePixels(picture.Get(), size);
        if (ready(pixels, size)) break;
        // The test's window belongs to this thread, so a repaint waiting in the queue happens only
        // when its messages are handled here; sleeping alone would not bring it.
        PumpPending();
        Sleep(100);
    }
    return picture;
}

uint32_t At(const std::vector<uint32_t>& pixels, SIZE size, int x, int y) {
    // Rows follow one another from the top without padding: in a 100 x 50 grab, (99, 49) is
    // element 49 * 100 + 99 = 4999, the last. There is no bounds check, so the point must lie
    // inside `size`.
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(x)];
}

}  // namespace

TEST(CapturePicture, ClientAreaAtItsInnerSize) {
    // The border makes the client area smaller than the 120 x 60 window, so a grab of the whole
    // window would fail the size checks.
    const TestWindow window(WS_POPUP | WS_BORDER, 40, 50, 120, 60, RGB(0, 0, 0), TwoHalves);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window.get(), &client));
    std::vector<uint32_t> pixels;
    SIZE size{};
    const ComPtr<IPicture> picture =
        GrabWhen([&] { return CaptureClient(window.get()); },
                 [](const std::vector<uint32_t>& p, SIZE s) { return At(p, s, 0, 0) == PixelOf(kLeft); }, pixels, size);
    EXPECT_EQ(size.cx, client.right);
    EXPECT_EQ(size.cy, client.bottom);
    EXPECT_EQ(At(pixels, size, 0, 0), PixelOf(kLeft)) << "the client area's first pixel";
    // This column and the next one checked are the two sides of the seam, 58 and 59 for a width of
    // 118, so a grab shifted sideways by one pixel fails.
    EXPECT_EQ(At(pixels, size, size.cx / 2 - 1, size.cy - 1), PixelOf(kLeft));
    EXPECT_EQ(At(pixels, size, size.cx / 2, 0), PixelOf(kRight));
    EXPECT_EQ(At(pixels, size, size.cx - 1, size.cy - 1), PixelOf(kRight)) << "the client area's last pixel";
    // Starts non-zero, so the zero expected below must have been written by the call.
    OLE_HANDLE palette = 1;
    EXPECT_EQ(picture->get_hPal(&palette), S_OK);
    EXPECT_EQ(palette, 0u) << "a true-colour grab holds no palette";
}

TEST(CapturePicture, FormWithItsFrameAtItsOuterSize) {
    const TestWindow window(WS_POPUP | WS_BORDER, 40, 50, 120, 60, RGB(0, 0, 0), TwoHalves);
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(window.get(), &outer));
    POINT clientOrigin{0, 0};
    ASSERT_TRUE(ClientToScreen(window.get(), &clientOrigin));
    // The client area's origin less the window's corner, both in screen coordinates, gives the
    // frame's thickness. It is also where the client area begins in a whole-window grab, whose (0,
    // 0) is the window's corner.
    const int frameX = clientOrigin.x - outer.left;
    const int frameY = clientOrigin.y - outer.top;
    ASSERT_GT(frameX, 0) << "the window has a frame";
    std::vector<uint32_t> pixels;
    SIZE size{};
    // The returned picture is dropped at once, which is fine because its pixels have already been
    // copied out.
    GrabWhen([&] { return CaptureForm(window.get()); },
             [&](const std::vector<uint32_t>& p, SIZE s) { return At(p, s, frameX, frameY) == PixelOf(kLeft); }, pixels,
             size);
    EXPECT_EQ(size.cx, outer.right - outer.left);
    EXPECT_EQ(size.cy, outer.bottom - outer.top);
    EXPECT_EQ(At(pixels, size, frameX, frameY), PixelOf(kLeft)) << "the client area inside the frame";
    EXPECT_NE(At(pixels, size, 0, 0), PixelOf(kLeft)) << "the frame's corner";
    // Counts back from the last pixel, taking the right and bottom frame to be as thick as the
    // left and top. With a frame of 1 on 120 x 60, this is pixel (118, 58).
    EXPECT_EQ(At(pixels, size, size.cx - 1 - frameX, size.cy - 1 - frameY), PixelOf(kRight));
}

TEST(CapturePicture, TheScreenAndAWindowOnIt) {
    // Without a border the client area fills the window, so on a screen grab its first pixel is at
    // (30, 40) and its last at (30 + 100 - 1, 40 + 50 - 1) = (129, 89).
    const TestWindow window(WS_POPUP, 30, 40, 100, 50, RGB(0, 0, 0), TwoHalves);
    const SIZE screen = ScreenSizeInPixels();
    std::vector<uint32_t> pixels;
    SIZE size{};
    GrabWhen(
        CaptureScreen, [](const std::vector<uint32_t>& p, SIZE s) { return At(p, s, 30, 40) == PixelOf(kLeft); },
        pixels, size);
    EXPECT_EQ(size.cx, screen.cx);
    EXPECT_EQ(size.cy, screen.cy);
    EXPECT_EQ(At(pixels, size, 30, 40), PixelOf(kLeft));
    EXPECT_EQ(At(pixels, size, 129, 89), PixelOf(kRight));
    // A part of the desktop window, as the capture prompt grabs it.
    GrabWhen([] { return CaptureWindow(GetDesktopWindow(), false, 30, 40, 100, 50); },
             [](const std::vector<uint32_t>& p, SIZE s) { return At(p, s, 0, 0) == PixelOf(kLeft); }, pixels, size);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 50);
    EXPECT_EQ(At(pixels, size, 0, 0), PixelOf(kLeft)) << "the first pixel is the screen's (30, 40)";
    EXPECT_EQ(At(pixels, size, 99, 49), PixelOf(kRight));
}

TEST(CapturePicture, TheActiveWindow) {
    const TestWindow window(WS_POPUP, 60, 70, 90, 40, RGB(0, 0, 0), TwoHalves);
    // Another program may take the foreground meanwhile: the grab counts when our window kept it.
    bool grabbed = false;
    for (int attempt = 0; attempt < 50 && !grabbed; ++attempt) {
        // The system may refuse this request. The result goes unread because the
        // GetForegroundWindow comparison below decides whether the attempt counts.
        SetForegroundWindow(window.get());
        PumpPending();
        const ComPtr<IPicture> picture = CaptureActiveWindow();
        SIZE size{};
        const std::vector<uint32_t> pixels = PicturePixels(picture.Get(), size);
        // The order matters: the size is compared before any pixel is read, so when another window
        // of a smaller size was grabbed, the `&&` chain stops before At can read past the end of
        // its pixels.
        grabbed = GetForegroundWindow() == window.get() && size.cx == 90 && size.cy == 40 &&
                  At(pixels, size, 0, 0) == PixelOf(kLeft) && At(pixels, size, 89, 39) == PixelOf(kRight);
        if (!grabbed) Sleep(100);
    }
    EXPECT_TRUE(grabbed) << "the foreground window's pixels at its size";
}

TEST(CapturePicture, AFailedGrabThrows) {
    const TestWindow window(WS_POPUP, 0, 0, 40, 30, RGB(0, 0, 0));
    // Keeps the handle's value after the inner scope has destroyed its window, to stand for a
    // window that closed before the grab.
    HWND gone = nullptr;
    {
        const TestWindow closed(WS_POPUP, 0, 0, 40, 30, RGB(0, 0, 0));
        gone = closed.get();
    }
    EXPECT_THROW(CaptureWindow(nullptr, false, 0, 0, 10, 10), WinError) << "no window";
    EXPECT_THROW(CaptureWindow(gone, false, 0, 0, 10, 10), WinError) << "a window that is gone";
    EXPECT_THROW(CaptureWindow(gone, true, 0, 0, 10, 10), WinError);
    EXPECT_THROW(CaptureForm(gone), WinError);
    EXPECT_THROW(CaptureClient(gone), WinError);
    // The window is alive here, so only the size can cause the throw: a zero width, a zero height
    // and a negative width.
    for (const SIZE size : {SIZE{0, 10}, SIZE{10, 0}, SIZE{-3, 10}})
        EXPECT_THROW(CaptureWindow(window.get(), false, 0, 0, size.cx, size.cy), WinError);
    // A popup without a frame adds nothing around its client area, so the inner and the outer size
    // are both empty and both grabs have to throw.
    const TestWindow empty(WS_POPUP, 0, 0, 0, 0, RGB(0, 0, 0));
    EXPECT_THROW(CaptureClient(empty.get()), WinError) << "a client area of no size";
    EXPECT_THROW(CaptureForm(empty.get()), WinError);
}

TEST(BitmapPicture, OwnsItsHandles) {
    GrabPaletteEntries entries{};
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    UniquePalette palette = CreateGrabPalette(entries);
    const WindowDc screen(nullptr);
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 8, 4));
    ASSERT_TRUE(bitmap);
    // The raw values are noted before the moves because the owners are empty afterwards; they
    // serve to compare handles and to ask later whether the object still exists.
    const HBITMAP rawBitmap = bitmap.get();
    const HPALETTE rawPalette = palette.get();
    ComPtr<IPicture> picture = CreateBitmapPicture(std::move(bitmap), std::move(palette));
    EXPECT_FALSE(bitmap);
    EXPECT_FALSE(palette);
    EXPECT_EQ(BitmapOf(picture.Get()), rawBitmap);
    OLE_HANDLE held = 0;
    EXPECT_EQ(picture->get_hPal(&held), S_OK);
    EXPECT_EQ(reinterpret_cast<HPALETTE>(static_cast<UINT_PTR>(held)), rawPalette);
    ComPtr<IDispatch> automation;
    EXPECT_EQ(picture.As(&automation), S_OK) << "scripts take it as an object";
    // The query above added a reference of its own, so the picture goes, and its bitmap with it,
    // only when both pointers have been reset.
    picture.Reset();
    automation.Reset();
    // GetObjectType answers 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(rawBitmap), 0u) << "the picture freed its bitmap";
}

TEST(BitmapPicture, NoBitmapIsAnErrorThatFreesThePalette) {
    GrabPaletteEntries entries{};
    UniquePalette palette = CreateGrabPalette(entries);
    // This copy of the handle's value outlives the move, so the check after the throw can tell a
    // freed palette from a leaked one.
    const HPALETTE rawPalette = palette.get();
    EXPECT_THROW(CreateBitmapPicture(UniqueBitmap(), std::move(palette)), WinError);
    EXPECT_EQ(GetObjectType(rawPalette), 0u) << "freed on the failure's path";
}

TEST(GrabPalette, BuiltFromItsEntries) {
    GrabPaletteEntries entries{};
    // The cast wraps the green value: entry 37 gives 37 * 7 = 259, stored as 3. Red alone makes
    // each entry different, so an entry stored in the wrong place would show.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), 0};
    const UniquePalette palette = CreateGrabPalette(entries);
    WORD count = 0;
    // For a palette, GetObject writes the number of entries as one WORD and answers the bytes
    // written, hence the comparison with the size of `count`.
    ASSERT_EQ(GetObjectW(palette.get(), sizeof(count), &count), static_cast<int>(sizeof(count)));
    EXPECT_EQ(count, 256);
    GrabPaletteEntries read{};
    ASSERT_EQ(GetPaletteEntries(palette.get(), 0, 256, read.data()), 256u);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read[i].peRed, entries[i].peRed) << i;
        EXPECT_EQ(read[i].peGreen, entries[i].peGreen) << i;
        EXPECT_EQ(read[i].peBlue, entries[i].peBlue) << i;
    }
}

TEST(GrabPalette, NoneOnATrueColourDisplay) {
    const WindowDc screen(nullptr);
    // An assertion that ends the test, since the expectations below hold only on a display without
    // a palette.
    ASSERT_FALSE(GetDeviceCaps(screen.get(), RASTERCAPS) & RC_PALETTE) << "the test display is true colour";
    EXPECT_FALSE(SystemPaletteCopyFor(screen.get()));
    EXPECT_THROW(CopySystemPalette(screen.get()), WinError) << "a device without a palette has none to copy";
    // What the desktop shows is unknown, so only the presence of the bitmap and the absence of a
    // palette are checked.
    GrabbedPixels pixels = GrabWindowPixels(GetDesktopWindow(), false, 0, 0, 16, 8);
    EXPECT_TRUE(pixels.bitmap);
    EXPECT_FALSE(pixels.palette);
}

TEST(GrabPalette, ACopyThroughAPaletteHoldsIt) {
    // The palette path on a true-colour display: the copy of a known bitmap through a given palette.
    const WindowDc screen(nullptr);
    UniqueMemoryDc source(CreateCompatibleDC(screen.get()));
    UniqueBitmap picture(CreateCompatibleBitmap(screen.get(), 20, 10));
    ASSERT_TRUE(source && picture);
    // Declared after the context and the bitmap, so the selection is undone before either of them
    // is destroyed.
    const SelectedObject selected(source.get(), picture.get());
    ASSERT_TRUE(selected);
    const RECT all{0, 0, 20, 10};
    // The stock DC brush takes its colour from the context it paints on, so the colour is set on
    // `source` itself.
    SetDCBrushColor(source.get(), kRight);
    ASSERT_TRUE(FillRect(source.get(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH))));
    GrabPaletteEntries entries{};
    entries[1] = {GetRValue(kRight), GetGValue(kRight), GetBValue(kRight), 0};
    UniquePalette palette = CreateGrabPalette(entries);
    const HPALETTE rawPalette = palette.get();
    // The area runs from (5, 2) to (14, 7), well inside the 20 x 10 source, so the copy must be
    // kRight from its first pixel to its last.
    GrabbedPixels copy = CopyDeviceArea(source.get(), 5, 2, 10, 6, std::move(palette));
    ASSERT_TRUE(copy.bitmap);
    // The same handle, not a duplicate: ownership passes from the test through the copy into the
    // result, and below from there into the picture.
    EXPECT_EQ(copy.palette.get(), rawPalette);
    EXPECT_EQ(BitmapSize(copy.bitmap.get()).cx, 10);
    const std::vector<uint32_t> pixels = Pixels(copy.bitmap.get(), 10, 6);
    EXPECT_EQ(pixels.front(), PixelOf(kRight));
    EXPECT_EQ(pixels.back(), PixelOf(kRight));
    const ComPtr<IPicture> wrapped = CreateBitmapPicture(std::move(copy.bitmap), std::move(copy.palette));
    OLE_HANDLE held = 0;
    EXPECT_EQ(wrapped->get_hPal(&held), S_OK);
    EXPECT_EQ(reinterpret_cast<HPALETTE>(static_cast<UINT_PTR>(held)), rawPalette);
}
