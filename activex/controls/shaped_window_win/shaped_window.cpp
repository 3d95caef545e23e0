#include "activex/controls/shaped_window_win/shaped_window.h"

#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "activex/controls/drawing_win/window_regions.h"
#include "activex/controls/shaped_window/window_shape.h"
#include "activex/core/general_win/com_errors.h"
#include "common/win/error_boundary.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr UINT_PTR kWatchId = 0x5348;

// Answered 1 by a window that a shaped-window piece watches: a second piece finds the first.
UINT WatchedQuery() {
    static const UINT message = RegisterWindowMessageW(L"PelmoraShapedWindowWatched");
    return message;
}

// The picture's shape as rectangles of its own pixels, and its size. Throws WinError when the
// picture cannot be read.
std::vector<PixelRect> PictureShape(HBITMAP picture, Rgb mask, PixelSize& size) {
    BITMAP info{};
    ThrowLastErrorIf(!GetObjectW(picture, sizeof info, &info), L"GetObject(shape picture)");
    size = {info.bmWidth, info.bmHeight};
    BITMAPINFO header = TopDownBitmapInfo(size.width, size.height);
    std::vector<uint32_t> pixels(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    WindowDc screen(nullptr);
    ThrowLastErrorIf(!screen, L"GetDC(shape picture)");
    ThrowLastErrorIf(GetDIBits(screen.get(), picture, 0, static_cast<UINT>(size.height), pixels.data(), &header,
                               DIB_RGB_COLORS) != size.height,
                     L"GetDIBits(shape picture)");
    return ShapeRectangles(size.width, size.height, mask, [&](int32_t x, int32_t y) {
        const uint32_t bgrx = pixels[static_cast<size_t>(y) * static_cast<size_t>(size.width) + x];
        return MakeRgb((bgrx >> 16) & 255, (bgrx >> 8) & 255, bgrx & 255);
    });
}

// The client area grows or shrinks to `picture`; the frame around it stays.
void FitClientArea(HWND window, PixelSize picture) {
    RECT outer{}, client{};
    ThrowLastErrorIf(!GetWindowRect(window, &outer) || !GetClientRect(window, &client), L"GetWindowRect");
    const PixelSize size = OuterSizeForClient({outer.right - outer.left, outer.bottom - outer.top},
                                              {client.right, client.bottom}, picture);
    if (size.width == outer.right - outer.left && size.height == outer.bottom - outer.top) return;
    ThrowLastErrorIf(!SetWindowPos(window, nullptr, 0, 0, size.width, size.height,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER),
                     L"SetWindowPos(shaped window)");
}

void RemoveShape(HWND window) {
    SetWindowRgn(window, nullptr, TRUE);  // fails only for a window that is gone: nothing to shape then
}

}  // namespace

ShapedWindow::ShapedWindow(HWND window, HBITMAP picture, const ShapedWindowSettings& settings)
    : window_(window), picture_(picture), settings_(settings) {
    if (WatchedQuery() && SendMessageW(window_, WatchedQuery(), 0, 0) == 1) {
        disabled_ = true;  // the first piece keeps the window; this one does nothing
        return;
    }
    ThrowLastErrorIf(!watch_.Set(window_, Watch, kWatchId, reinterpret_cast<DWORD_PTR>(this)),
                     L"SetWindowSubclass(shaped window)");
    Refresh();
}

ShapedWindow::~ShapedWindow() = default;  // the watch goes, unless it went with the window

void ShapedWindow::SetTransparent(bool transparent) {
    settings_.transparent = transparent;
    Refresh();
}

void ShapedWindow::Refresh() {
    if (disabled_) return;
    if (!TakesPictureShape(settings_, disabled_, picture_ != nullptr)) {
        RemoveShape(window_);
        return;
    }
    const auto failure = CatchFailure([&] {
        PixelSize size;
        const std::vector<PixelRect> shape = PictureShape(picture_, settings_.maskColour, size);
        if (shape.empty()) {
            RemoveShape(window_);
            return;
        }
        UniqueRegion region = MakeRegionFromRectangles(shape);
        FitClientArea(window_, size);
        // The region is in window coordinates: the picture starts at the client area's corner.
        RECT outer{};
        POINT client{0, 0};
        ThrowLastErrorIf(!GetWindowRect(window_, &outer) || !ClientToScreen(window_, &client),
                         L"GetWindowRect(shaped window)");
        ThrowLastErrorIf(OffsetRgn(region.get(), client.x - outer.left, client.y - outer.top) == ERROR, L"OffsetRgn");
        ThrowLastErrorIf(!SetWindowRgn(window_, region.get(), TRUE), L"SetWindowRgn");
        region.release();  // the window owns it now
    });
    if (failure) RemoveShape(window_);
}

UINT ShapedWindow::PopupSystemMenu(UINT flags, std::optional<int32_t> x, std::optional<int32_t> y) {
    if (disabled_) return 0;
    POINT at{};
    if (const std::optional<PixelPoint> place = SystemMenuPlace(x, y)) {
        at = {place->x, place->y};
        if (!ClientToScreen(window_, &at)) return 0;
    } else if (!GetCursorPos(&at)) {
        return 0;
    }
    HMENU menu = GetSystemMenu(window_, FALSE);  // the window's own menu: not ours to destroy
    if (!menu) return 0;
    const UINT command =
        static_cast<UINT>(TrackPopupMenu(menu, flags | TPM_RETURNCMD, at.x, at.y, 0, window_, nullptr));
    if (command) PostMessageW(window_, WM_SYSCOMMAND, command, reinterpret_cast<LPARAM>(menu));
    return command;
}

LRESULT CALLBACK ShapedWindow::Watch(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                     DWORD_PTR self) {
    auto* piece = reinterpret_cast<ShapedWindow*>(self);
    if (message != 0 && message == WatchedQuery()) return 1;
    if (message == WM_NCDESTROY) {
        piece->watch_.reset();
        return DefSubclassProc(window, message, wparam, lparam);
    }
    const LRESULT answer = DefSubclassProc(window, message, wparam, lparam);
    return GuardedCallback(answer, [&] {
        if (message == WM_ACTIVATE && LOWORD(wparam) != WA_INACTIVE) piece->Refresh();
        // The background (what the window itself calls its client area) drags the window.
        if (message == WM_NCHITTEST && answer == HTCLIENT && BackgroundDrags(piece->settings_))
            return LRESULT{HTCAPTION};
        return answer;
    });
}

}  // namespace pelmora
