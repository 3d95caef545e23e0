/*
 * Copies pixels from a window or a given device context into a new bitmap by way of a memory
 * context. The window grabs check the size, open the window's context for the length of one copy
 * and let it go afterwards, also when a step throws. The palette variant first asks that context
 * for a copy of the system palette, copies the pixels through it and hands both back together. A
 * crop uses the same copying step, with the given bitmap selected into a memory context as its
 * source.
 */
#include "activex/capture/screen_grab_win/screen_grab.h"

#include <optional>
#include <utility>

#include "activex/capture/screen_grab_win/system_palette.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

// The memory context's palette (when given) is selected after the bitmap and goes back before it.
UniqueBitmap CopyArea(HDC source, int left, int top, int width, int height, HPALETTE palette = nullptr) {
    UniqueMemoryDc memory(ThrowLastErrorIfNull(CreateCompatibleDC(source), L"CreateCompatibleDC"));
    // Made from the source, not from the memory context: a new memory context holds a 1 x 1
    // monochrome bitmap, and a bitmap compatible with that would lose the colours.
    UniqueBitmap bitmap(ThrowLastErrorIfNull(CreateCompatibleBitmap(source, width, height), L"CreateCompatibleBitmap"));
    {
        // This scope closes before the return so that the caller gets a bitmap that is no longer
        // selected: a bitmap can be in only one context at a time.
        SelectedObject selected(memory.get(), bitmap.get());
        ThrowLastErrorIf(!selected, L"SelectObject");
        std::optional<SelectedPalette> selectedPalette;
        if (palette) {
            selectedPalette.emplace(memory.get(), palette);
            ThrowLastErrorIf(!*selectedPalette, L"SelectPalette");
            ThrowLastErrorIf(RealizePalette(memory.get()) == GDI_ERROR, L"RealizePalette");
        }
        ThrowLastErrorIf(!BitBlt(memory.get(), 0, 0, width, height, source, left, top, SRCCOPY), L"BitBlt");
    }
    return bitmap;
}

void CheckArea(int width, int height) {
    if (width <= 0 || height <= 0) ThrowHresult(E_INVALIDARG, L"Screen grab of an empty area");
}

// `copy` run on the source's device context: its client area's (GetDC) or the whole window's
// (GetWindowDC), released afterwards.
template <typename Copy>
auto WithSourceContext(HWND source, bool clientArea, Copy&& copy) {
    const WindowDc dc = clientArea ? WindowDc(source) : WindowDc(source, WindowDc::WholeWindow{});
    ThrowLastErrorIf(!dc, clientArea ? L"GetDC" : L"GetWindowDC");
    return copy(dc.get());
}

}  // namespace

UniqueBitmap CropBitmap(HBITMAP bitmap, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) ThrowHresult(E_INVALIDARG, L"Crop of an empty area");
    WindowDc screen(nullptr);
    ThrowLastErrorIf(!screen, L"GetDC");
    UniqueMemoryDc source(ThrowLastErrorIfNull(CreateCompatibleDC(screen.get()), L"CreateCompatibleDC"));
    // For the same reason the caller's bitmap must not be selected elsewhere at this moment, or
    // the selection fails.
    SelectedObject selected(source.get(), bitmap);
    ThrowLastErrorIf(!selected, L"SelectObject");
    return CopyArea(source.get(), left, top, width, height);
}

SIZE ScreenSizeInPixels() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

UniqueBitmap GrabWindowArea(HWND source, bool clientArea, int left, int top, int width, int height) {
    CheckArea(width, height);
    return WithSourceContext(source, clientArea, [&](HDC dc) { return CopyArea(dc, left, top, width, height); });
}

UniqueBitmap GrabScreen() {
    const SIZE size = ScreenSizeInPixels();
    return GrabWindowArea(GetDesktopWindow(), false, 0, 0, size.cx, size.cy);
}

GrabbedPixels CopyDeviceArea(HDC source, int left, int top, int width, int height, UniquePalette palette) {
    CheckArea(width, height);
    // The palette stays owned here while the copy runs, so a throw frees it.
    UniqueBitmap bitmap = CopyArea(source, left, top, width, height, palette.get());
    return {std::move(bitmap), std::move(palette)};
}

GrabbedPixels GrabWindowPixels(HWND source, bool clientArea, int left, int top, int width, int height) {
    // GetDC and GetWindowDC answer the screen's context for a null window: a grab names its window.
    if (!source) ThrowHresult(E_INVALIDARG, L"Screen grab of no window");
    CheckArea(width, height);
    return WithSourceContext(source, clientArea, [&](HDC dc) {
        return CopyDeviceArea(dc, left, top, width, height, SystemPaletteCopyFor(dc));
    });
}

}  // namespace pelmora
