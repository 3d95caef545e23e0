#pragma once
// The pixel rules of the button's icon drawing: the masked copy (a disabled icon in grey, a
// one-colour shadow, a blend) over 24-bit pixel rows, and the grey of a disabled icon's colour
// bitmap. The window layer reads and writes the device's pixels; the rules live here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "activex/controls/drawing/colour.h"

namespace pelmora {

struct MaskedPictureRule {
    std::optional<Rgb> replacement;  // every drawn pixel takes this colour (a silhouette)
    bool darkPixelsOnly = false;     // with a replacement: only pixels whose r+g+b <= 384
    bool grey = false;               // without a replacement: K = round(round(0.3 r) + 0.59 g + 0.11 b)
    bool blend = false;              // without a replacement and not grey: (2 source + background) / 3
};

// The new background pixel for one source pixel that is not transparent.
Rgb MaskedPixel(const MaskedPictureRule& rule, Rgb source, Rgb background);

// Bytes of one row of a 24-bit device-independent bitmap: 3 per pixel, padded to 4.
size_t RowStride24(int32_t width);

// Applies the rule to every pixel of two width x height 24-bit buffers (blue, green, red per
// pixel; rows `RowStride24(width)` bytes apart): background pixels whose source pixel is not
// `transparent` take MaskedPixel. The buffers must hold RowStride24(width) * height bytes.
void ApplyMaskedPicture(const MaskedPictureRule& rule, const uint8_t* source, uint8_t* background, int32_t width,
                        int32_t height, const std::function<bool(Rgb)>& transparent);

// The grey of a disabled icon's pixel: the sixteen greys 0, 16, ..., 128, 160, ..., 240, 255
// (144 is not one of them) stay; any other colour becomes g = round(0.59 g + 0.33 r + 0.11 b),
// at most 255 (the weights add to 1.03, so light colours reach white).
Rgb GreyIconPixel(Rgb colour);

// Greys `count` 32-bit pixels in place (blue, green, red, alpha per pixel) by GreyIconPixel and
// keeps each pixel's alpha: an icon drawn through its alpha channel keeps its shape and its soft
// edges in grey.
void GreyIconPixels32(uint8_t* pixels, size_t count);

// The plain grey of a colour: v = round(r/3 + g/3 + b/3) as (v, v, v).
Rgb GreyOfColor(Rgb colour);

}  // namespace pelmora
