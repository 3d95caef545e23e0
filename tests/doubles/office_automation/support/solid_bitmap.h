#pragma once
// A bitmap of one colour, as the stand-in word processor and the tests put pictures on the
// clipboard (the clipboard then owns it).
#include <windows.h>

#include "common/win/owners.h"

namespace pelmora::testing {

// The caller owns the bitmap; null when it could not be made.
inline HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
    UniqueBitmap bitmap;
    UniqueMemoryDc dc;
    {
        const WindowDc screen(nullptr);
        if (!screen) return nullptr;
        bitmap.reset(CreateCompatibleBitmap(screen.get(), width, height));
        dc.reset(CreateCompatibleDC(screen.get()));
    }
    const UniqueBrush brush(CreateSolidBrush(colour));
    if (!bitmap || !dc || !brush) return nullptr;
    {
        const SelectedObject selected(dc.get(), bitmap.get());
        if (!selected) return nullptr;
        const RECT all{0, 0, width, height};
        if (!FillRect(dc.get(), &all, brush.get())) return nullptr;
    }
    return bitmap.release();
}

}  // namespace pelmora::testing
