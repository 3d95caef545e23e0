#pragma once
// The device-independent layout the program draws into and reads pixels from: top row first (a
// negative height), one plane, no colour masks; 32 bits a pixel (0x00RRGGBB as a uint32_t) unless
// a caller needs 24.
#include <windows.h>

namespace pelmora {

inline BITMAPINFO TopDownBitmapInfo(int width, int height, WORD bitsPerPixel = 32) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace pelmora
