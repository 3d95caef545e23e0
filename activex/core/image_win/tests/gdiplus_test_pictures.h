#pragma once
// Pictures for the GDI+ class tests: an asymmetric picture whose every pixel tells its place, as
// a DIB section or as the file bytes of each format, and a two-frame animated GIF.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "activex/core/image_win/gdiplus_image.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"

namespace pelmora::test {

// The colour of pixel (x, y): red from x, green from y, blue fixed.
inline uint32_t PatternArgb(int x, int y) {
    return 0xFF000000u | (static_cast<uint32_t>(x * 40) << 16) | (static_cast<uint32_t>(y * 60) << 8) | 0x64u;
}

// A 24-bit DIB section of width x height pixels of the pattern.
inline UniqueBitmap PatternBitmap(int width, int height) {
    BITMAPINFO info = TopDownBitmapInfo(width, height, 24);
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return bitmap;
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = PatternArgb(x, y);
            uint8_t* pixel = static_cast<uint8_t*>(bits) + y * stride + x * 3;
            pixel[0] = static_cast<uint8_t>(colour);
            pixel[1] = static_cast<uint8_t>(colour >> 8);
            pixel[2] = static_cast<uint8_t>(colour >> 16);
        }
    }
    return bitmap;
}

// Two frames of 3 x 2 pixels (red, then blue, the last pixel green in both), delays of 5 and 0
// hundredths of a second, loop count 3.
inline std::vector<uint8_t> AnimatedGif() {
    return {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0xF1, 0x00, 0x00, 0xFF, 0x00, 0x00,
            0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53,
            0x43, 0x41, 0x50, 0x45, 0x32, 0x2E, 0x30, 0x03, 0x01, 0x03, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00,
            0x05, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03,
            0x84, 0x2D, 0x05, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00,
            0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x8C, 0x2D, 0x05, 0x00, 0x3B};
}

// The first `size` bytes (all when there are fewer).
inline std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

// The bytes with `patch` written at `offset`, as far as they reach.
inline std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t offset, std::vector<uint8_t> patch) {
    for (size_t i = 0; i < patch.size() && offset + i < bytes.size(); ++i) bytes[offset + i] = patch[i];
    return bytes;
}

}  // namespace pelmora::test
