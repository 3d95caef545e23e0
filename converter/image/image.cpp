/*
 * Holds a page as rows of packed bytes and reads or writes single pixels at each depth. Allocate
 * checks a request against a limit shared by all images before it sizes the buffer and the
 * palette. The pixel accessors go through Row, so they follow a reversed row order without
 * handling it themselves. They check no bounds, so coordinates must lie inside an allocated image.
 */
#include "converter/image/image.h"

namespace pelmora::image {

namespace {
uint64_t g_maxPixelBytes = uint64_t{1} << 30;
}

void Image::SetMaxPixelBytes(uint64_t bytes) { g_maxPixelBytes = bytes; }
uint64_t Image::MaxPixelBytes() { return g_maxPixelBytes; }

bool Image::WithinLimits(int width, int height, int bpp) {
    if (width <= 0 || height <= 0) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    // Rows round up to whole bytes without further alignment: 10 pixels at 1 bit take (10 + 7) / 8
    // = 2 bytes. The 64-bit type keeps the product with the height from wrapping before it is
    // compared.
    const uint64_t stride = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bpp) + 7) / 8;
    return stride * static_cast<uint64_t>(height) <= g_maxPixelBytes;
}

bool Image::Allocate(int width, int height, int bpp, bool zero) {
    // This also returns resolution, important colours and TIFF compression to their defaults, so
    // callers must set them after Allocate.
    Clear();
    if (!WithinLimits(width, height, bpp)) return false;
    const uint64_t stride = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bpp) + 7) / 8;
    if (!pixels_.Reset(static_cast<size_t>(stride) * static_cast<size_t>(height), zero)) return false;
    width_ = width;
    height_ = height;
    bpp_ = bpp;
    stride_ = static_cast<size_t>(stride);
    reversed_ = false;
    if (bpp <= 8) palette_.assign(size_t{1} << bpp, Rgb{});
    return true;
}

void Image::Clear() {
    width_ = height_ = bpp_ = 0;
    stride_ = 0;
    pixels_.Release();
    reversed_ = false;
    palette_.clear();
    importantColours = 0;
    xDpi = yDpi = 96;
    tiffCompression = 0;
}

uint8_t Image::Index(int x, int y) const {
    const uint8_t* row = Row(y);
    switch (bpp_) {
        case 1:
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4:
            // The even pixel of a pair is the high nibble: byte 0x5A holds 5 at x = 0 and 10 at x
            // = 1.
            return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0f;
        default:
            return row[x];
    }
}

void Image::SetIndex(int x, int y, uint8_t index) {
    uint8_t* row = Row(y);
    switch (bpp_) {
        case 1: {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
            row[x >> 3] = (index & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
            break;
        }
        case 4: {
            const int shift = (x & 1) ? 0 : 4;
            row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(0x0f << shift)) | ((index & 0x0f) << shift));
            break;
        }
        default:
            row[x] = index;
    }
}

Rgb Image::Colour(int x, int y) const {
    if (bpp_ <= 8) return palette_[Index(x, y)];
    const uint8_t* p = Row(y) + static_cast<size_t>(x) * (bpp_ / 8);
    return Rgb{p[0], p[1], p[2]};
}

}  // namespace pelmora::image
