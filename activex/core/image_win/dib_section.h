#pragma once
// A DIB section the holder draws into: bottom-up rows (the last picture row first), no colour
// table, its bytes 0 at the start.
#include <windows.h>

#include <cstdint>

#include "activex/core/image/image_maths.h"
#include "common/win/owners.h"

namespace pelmora {

// Width x height pixels at `depth` bits; `bits` receives the address of its bytes. Null when the
// system refuses.
inline UniqueBitmap CreateBottomUpSection(HDC screen, int32_t width, int32_t height, int32_t depth, void*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(depth);
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(
        ScanLineBytes(static_cast<uint32_t>(depth), static_cast<uint64_t>(width)) * static_cast<uint64_t>(height));
    return UniqueBitmap(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

}  // namespace pelmora
