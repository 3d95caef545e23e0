/*
 * Turns a picture into an 8-bit indexed bitmap in two stages. The pixels are first read through a
 * 32-bit ARGB lock and reduced to one palette index each in the caller's buffer. A GDI+ bitmap is
 * then laid over that buffer and given the matching palette. The result holds no pixel copy of its
 * own, so the buffer must also keep its size while the bitmap lives.
 */
#include "activex/core/image_win/web_palette_bitmap.h"

#include <algorithm>

#include "activex/core/image/pixel_formats.h"
#include "activex/core/image/web_palette.h"

namespace pelmora {

bool IsIndexedFormat(Gdiplus::PixelFormat format) {
    return format == gdip_format::k8bppIndexed || format == gdip_format::k4bppIndexed ||
           format == gdip_format::k1bppIndexed;
}

UniqueGpImage WebPaletteBitmap(Gdiplus::GpBitmap* picture, int32_t width, int32_t height,
                               std::vector<uint8_t>& indices) {
    if (!picture || width < 1 || height < 1) return {};
    const Gdiplus::GpRect area(0, 0, width, height);
    Gdiplus::BitmapData source{};
    if (GP::GdipBitmapLockBits(picture, &area, Gdiplus::ImageLockModeRead, gdip_format::k32bppArgb, &source) !=
        Gdiplus::Ok)
        return {};
    // GDI+ takes scan lines in multiples of four bytes: a width of 5 gives a stride of 8, with the
    // spare bytes left at 0.
    const size_t stride = (static_cast<size_t>(width) + 3) & ~size_t{3};
    indices.assign(stride * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        // Stride is signed and negative for bottom-up data, so the row offset is computed in
        // ptrdiff_t.
        const auto* row = static_cast<const uint8_t*>(source.Scan0) + static_cast<ptrdiff_t>(y) * source.Stride;
        uint8_t* target = indices.data() + static_cast<size_t>(y) * stride;
        for (int32_t x = 0; x < width; ++x) target[x] = WebPaletteIndex(row + static_cast<size_t>(x) * 4);
    }
    GP::GdipBitmapUnlockBits(picture, &source);  // a read lock: nothing to write back, nothing to check

    // ColorPalette already declares one entry; 255 more make 256.
    std::vector<unsigned char> paletteBuffer(sizeof(Gdiplus::ColorPalette) + 255 * sizeof(Gdiplus::ARGB));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(paletteBuffer.data());
    palette->Flags = Gdiplus::PaletteFlagsHasAlpha;
    palette->Count = 256;
    const std::vector<uint32_t> entries = WebPalette();
    std::copy(entries.begin(), entries.end(), palette->Entries);
    Gdiplus::GpBitmap* wrapped = nullptr;
    if (GP::GdipCreateBitmapFromScan0(width, height, static_cast<INT>(stride), gdip_format::k8bppIndexed,
                                      indices.data(), &wrapped) != Gdiplus::Ok)
        return {};
    // Owned from here on, so a failure to set the palette still frees the bitmap.
    UniqueGpImage bitmap(wrapped);
    if (GP::GdipSetImagePalette(bitmap.get(), palette) != Gdiplus::Ok) return {};
    return bitmap;
}

}  // namespace pelmora
