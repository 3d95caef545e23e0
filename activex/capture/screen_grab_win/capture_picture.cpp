/*
 * Turns a window, its client area or the whole screen into an OLE picture. The variants only
 * measure a rectangle; CaptureWindow then grabs the pixels and moves the bitmap and palette into
 * the picture. A failed measurement throws before any pixel is grabbed.
 */
#include "activex/capture/screen_grab_win/capture_picture.h"

#include <utility>

#include "activex/capture/screen_grab_win/bitmap_picture.h"
#include "activex/capture/screen_grab_win/screen_grab.h"
#include "activex/core/general_win/message_pump.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

RECT WindowRect(HWND window) {
    RECT rect{};
    ThrowLastErrorIf(!GetWindowRect(window, &rect), L"GetWindowRect");
    return rect;
}

}  // namespace

Microsoft::WRL::ComPtr<IPicture> CaptureWindow(HWND window, bool clientArea, int left, int top, int width, int height) {
    GrabbedPixels pixels = GrabWindowPixels(window, clientArea, left, top, width, height);
    return CreateBitmapPicture(std::move(pixels.bitmap), std::move(pixels.palette));
}

Microsoft::WRL::ComPtr<IPicture> CaptureScreen() {
    const SIZE size = ScreenSizeInPixels();
    return CaptureWindow(GetDesktopWindow(), false, 0, 0, size.cx, size.cy);
}

Microsoft::WRL::ComPtr<IPicture> CaptureForm(HWND window) {
    // The rectangle is in screen coordinates, so only its differences are used; the grab starts at
    // the window's own (0, 0).
    const RECT outer = WindowRect(window);
    return CaptureWindow(window, false, 0, 0, outer.right - outer.left, outer.bottom - outer.top);
}

Microsoft::WRL::ComPtr<IPicture> CaptureClient(HWND window) {
    RECT inner{};
    ThrowLastErrorIf(!GetClientRect(window, &inner), L"GetClientRect");
    return CaptureWindow(window, true, 0, 0, inner.right, inner.bottom);
}

Microsoft::WRL::ComPtr<IPicture> CaptureActiveWindow() {
    const HWND foreground = GetForegroundWindow();
    // No window is in the foreground while activation passes from one to another.
    if (!foreground) ThrowWithDescription(E_FAIL, L"No window is in the foreground");
    // The handle is taken before messages run, so a change of foreground they cause does not
    // change which window is grabbed.
    ProcessPendingMessages();
    return CaptureForm(foreground);
}

}  // namespace pelmora
