#pragma once
// Pictures of more colours mapped onto the fixed GIF palette (activex/core/image/web_palette.h)
// before a GIF is written: not every GIF encoder maps colours itself (one answers Ok and writes a
// GIF of a header and a descriptor, without pixels).
#include <cstdint>
#include <vector>

#include "common/win/gdiplus_owners.h"

namespace pelmora {

// True for the 1-, 4- and 8-bit indexed formats, which a GIF encoder writes as they are.
bool IsIndexedFormat(Gdiplus::PixelFormat format);

// An 8-bit bitmap over the fixed palette of the first `width` x `height` pixels of `picture`, its
// pixels kept in `indices`, which must outlive it. Null when the pixels cannot be read.
UniqueGpImage WebPaletteBitmap(Gdiplus::GpBitmap* picture, int32_t width, int32_t height,
                               std::vector<uint8_t>& indices);

}  // namespace pelmora
