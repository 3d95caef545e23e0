#include "activex/capture/screen_grab_win/screen_grab.h"

#include "common/win/win_error.h"

namespace pelmora {

namespace {

UniqueBitmap CopyArea(HDC source, int left, int top, int width, int height) {
    UniqueMemoryDc memory(ThrowLastErrorIfNull(CreateCompatibleDC(source), L"CreateCompatibleDC"));
    UniqueBitmap bitmap(ThrowLastErrorIfNull(CreateCompatibleBitmap(source, width, height), L"CreateCompatibleBitmap"));
    {
        SelectedObject selected(memory.get(), bitmap.get());
        ThrowLastErrorIf(!selected, L"SelectObject");
        ThrowLastErrorIf(!BitBlt(memory.get(), 0, 0, width, height, source, left, top, SRCCOPY), L"BitBlt");
    }
    return bitmap;
}

}  // namespace

UniqueBitmap CropBitmap(HBITMAP bitmap, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) ThrowHresult(E_INVALIDARG, L"Crop of an empty area");
    WindowDc screen(nullptr);
    ThrowLastErrorIf(!screen, L"GetDC");
    UniqueMemoryDc source(ThrowLastErrorIfNull(CreateCompatibleDC(screen.get()), L"CreateCompatibleDC"));
    SelectedObject selected(source.get(), bitmap);
    ThrowLastErrorIf(!selected, L"SelectObject");
    return CopyArea(source.get(), left, top, width, height);
}

SIZE ScreenSizeInPixels() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

UniqueBitmap GrabWindowArea(HWND source, bool clientArea, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) ThrowHresult(E_INVALIDARG, L"Screen grab of an empty area");
    if (clientArea) {
        WindowDc dc(source);
        ThrowLastErrorIf(!dc, L"GetDC");
        return CopyArea(dc.get(), left, top, width, height);
    }
    WindowDc dc(source, WindowDc::WholeWindow{});
    ThrowLastErrorIf(!dc, L"GetWindowDC");
    return CopyArea(dc.get(), left, top, width, height);
}

UniqueBitmap GrabScreen() {
    const SIZE size = ScreenSizeInPixels();
    return GrabWindowArea(GetDesktopWindow(), false, 0, 0, size.cx, size.cy);
}

}  // namespace pelmora
