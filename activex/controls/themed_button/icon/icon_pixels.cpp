/*
 * Works out new colours for picture pixels and writes them back into raw byte buffers held in
 * blue, green, red order. ApplyMaskedPicture walks two buffers of the same layout and lets
 * MaskedPixel decide each pixel that is not transparent, while GreyIconPixels32 sends each pixel
 * of one buffer through GreyIconPixel. The functions share no state, and the buffers belong to the
 * caller.
 */
#include "activex/controls/themed_button/icon/icon_pixels.h"

#include <algorithm>

#include "activex/controls/drawing/half_even.h"

namespace pelmora {

namespace {

Rgb ReadPixel(const uint8_t* p) { return MakeRgb(p[2], p[1], p[0]); }

void WritePixel(uint8_t* p, Rgb c) {
    p[0] = static_cast<uint8_t>(BlueOf(c));
    p[1] = static_cast<uint8_t>(GreenOf(c));
    p[2] = static_cast<uint8_t>(RedOf(c));
}

uint32_t Clamp255(int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); }

}  // namespace

Rgb MaskedPixel(const MaskedPictureRule& rule, Rgb source, Rgb background) {
    const uint32_t r = RedOf(source), g = GreenOf(source), b = BlueOf(source);
    if (rule.replacement) {
        // A light pixel gives the background back, so the caller's write leaves it as it was.
        if (rule.darkPixelsOnly && r + g + b > 384) return background;
        return *rule.replacement;
    }
    if (rule.grey) {
        // Red is rounded alone before the sum, and halves go to the even number: white gives 76.5
        // -> 76, then 76 + 150.45 + 28.05 = 254.5 -> 254. Rounding once at the end would give 255.
        const uint32_t k = Clamp255(RoundHalfEven(RoundHalfEven(0.3 * r) + 0.59 * g + 0.11 * b));
        return MakeRgb(k, k, k);
    }
    if (rule.blend) {
        // Integer division drops the remainder; no clamp is needed, since (2 * 255 + 255) / 3 is
        // 255 at most.
        return MakeRgb((2 * r + RedOf(background)) / 3, (2 * g + GreenOf(background)) / 3,
                       (2 * b + BlueOf(background)) / 3);
    }
    return source;
}

// Adding 3 and clearing the low two bits rounds up to a multiple of 4: 15 pixels are 45 bytes, 48
// & ~3 = 48. A negative width counts as 0.
size_t RowStride24(int32_t width) { return (static_cast<size_t>(std::max(width, 0)) * 3 + 3) & ~size_t{3}; }

void ApplyMaskedPicture(const MaskedPictureRule& rule, const uint8_t* source, uint8_t* background, int32_t width,
                        int32_t height, const std::function<bool(Rgb)>& transparent) {
    const size_t stride = RowStride24(width);
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column) {
            // One offset serves both buffers, so they must share width and stride; padding bytes
            // are never touched.
            const size_t at = static_cast<size_t>(row) * stride + 3 * static_cast<size_t>(column);
            const Rgb s = ReadPixel(source + at);
            // An empty function means that no pixel is transparent.
            if (transparent && transparent(s)) continue;
            WritePixel(background + at, MaskedPixel(rule, s, ReadPixel(background + at)));
        }
}

Rgb GreyIconPixel(Rgb colour) {
    const uint32_t r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
    if (r == g && g == b) {
        const bool kept = r == 255 || (r % 16 == 0 && r != 144);
        if (kept) return colour;
    }
    // Only the upper clamp can act here: grey 250 gives 257.5, which rounds to 258 and becomes
    // 255.
    const uint32_t grey = Clamp255(RoundHalfEven(0.59 * g + 0.33 * r + 0.11 * b));
    return MakeRgb(grey, grey, grey);
}

void GreyIconPixels32(uint8_t* pixels, size_t count) {
    // WritePixel sets three bytes of the four, which is what leaves the alpha alone.
    for (uint8_t* p = pixels; p != pixels + 4 * count; p += 4) WritePixel(p, GreyIconPixel(ReadPixel(p)));
}

Rgb GreyOfColor(Rgb colour) {
    const uint32_t v = Clamp255(RoundHalfEven(RedOf(colour) / 3.0 + GreenOf(colour) / 3.0 + BlueOf(colour) / 3.0));
    return MakeRgb(v, v, v);
}

}  // namespace pelmora
