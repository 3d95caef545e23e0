/*
 * Pure arithmetic on sizes, angles, colours and 32-bit pixel buffers; nothing here keeps state, so
 * the calls need no order. Sizes that come out of floating-point work pass through RoundSize, so
 * one that does not convert to 32 bits ends as an empty optional instead of a wrapped number. The
 * pixel routines rely on the caller's counts and take four bytes a pixel, alpha last. AnalyseAlpha
 * judges the pixels and PixelFormatOf turns that verdict into a GDI+ format.
 */
#include "activex/core/image/image_maths.h"

#include <cmath>

#include "activex/core/general/numbers.h"
#include "activex/core/image/pixel_formats.h"

namespace pelmora {

// The 64-bit width widens the product, and the mask is 64 bits wide too so that it keeps the upper
// half. Two pixels of 24 bits: 48 + 31 = 79, masked to 64 bits, gives 8 bytes.
uint64_t ScanLineBytes(uint32_t bitCount, uint64_t width) { return ((bitCount * width + 31) & ~uint64_t{31}) / 8; }

std::optional<int32_t> RoundSize(double value) {
    int32_t out = 0;
    if (RoundToInt32(value, out) != IntConversion::Ok) return std::nullopt;
    return out;
}

AlphaKind AnalyseAlpha(const uint8_t* pixels, size_t pixelCount) {
    size_t clear = 0;
    size_t opaque = 0;
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* pixel = pixels + i * 4;
        const uint8_t alpha = pixel[3];
        // A clear pixel is only counted, so colour left under alpha 0 does not make the picture
        // straight.
        if (alpha == 0) {
            ++clear;
        } else if (alpha == 255) {
            ++opaque;
        } else if (pixel[0] > alpha || pixel[1] > alpha || pixel[2] > alpha) {
            return AlphaKind::Straight;
        }
    }
    // A mix of 0 and 255 alone is Premultiplied. With no pixels both counts equal pixelCount,
    // which gives Meaningless.
    return clear == pixelCount || opaque == pixelCount ? AlphaKind::Meaningless : AlphaKind::Premultiplied;
}

int32_t PixelFormatOf(AlphaKind kind) {
    switch (kind) {
        case AlphaKind::Straight:
            return gdip_format::k32bppArgb;
        case AlphaKind::Premultiplied:
            return gdip_format::k32bppPargb;
        case AlphaKind::Meaningless:
            break;
    }
    return gdip_format::k32bppRgb;
}

uint8_t WidenFiveBits(uint32_t value) {
    value &= 31;
    // 31 is set apart because 31 x 256 / 31 is 256, which would wrap to 0 in a byte; 16 gives 132.
    return static_cast<uint8_t>(value == 31 ? 255 : value * 256 / 31);
}

std::optional<ScaledSize> ScaleToFit(float boundsWidth, float boundsHeight, int32_t destWidth, int32_t destHeight,
                                     bool canScaleUp) {
    // Written as a negated comparison so that a NaN bound is refused as well.
    if (!(boundsWidth > 0) || !(boundsHeight > 0)) return std::nullopt;
    const float rx = static_cast<float>(destWidth / static_cast<double>(boundsWidth));
    const float ry = static_cast<float>(destHeight / static_cast<double>(boundsHeight));
    // The smaller ratio keeps both sides inside the box: 400 x 100 into 200 x 100 has ratios 0.5
    // and 1, giving 200 x 50.
    const float r = rx > ry ? ry : rx;
    const double factor = r > 1 && !canScaleUp ? 1.0 : static_cast<double>(r);
    const auto width = RoundSize(factor * boundsWidth);
    const auto height = RoundSize(factor * boundsHeight);
    if (!width || !height) return std::nullopt;
    return ScaledSize{*width, *height};
}

std::optional<ScaledSize> ResizeTarget(int32_t pictureWidth, int32_t pictureHeight, int32_t width, int32_t height) {
    ScaledSize size{width, height};
    if (width == -1) {
        if (pictureHeight == 0) return std::nullopt;
        // The cast comes first so that the product is not formed in 32 bits. A 300 x 200 picture
        // asked for height 100 gets width 150.
        const auto derived = RoundSize(static_cast<double>(pictureWidth) * height / pictureHeight);
        if (!derived) return std::nullopt;
        size.width = *derived;
    } else if (height == -1) {
        if (pictureWidth == 0) return std::nullopt;
        const auto derived = RoundSize(static_cast<double>(pictureHeight) * width / pictureWidth);
        if (!derived) return std::nullopt;
        size.height = *derived;
    }
    return size;
}

float NormaliseRotation(float degrees) {
    const double whole = std::floor(static_cast<double>(degrees));
    // fmod keeps the sign of the whole part: -725.5 splits into -726 and 0.5, and -6 + 0.5 gives
    // -5.5.
    return static_cast<float>((degrees - whole) + std::fmod(whole, 360.0));
}

std::optional<ScaledSize> CloneTargetSize(int32_t width, int32_t height, bool rotated) {
    if (width < 1 || height < 1) return std::nullopt;
    ScaledSize size{width, height};
    if (rotated) {
        // Squared as doubles, since the squares can pass 32 bits; a turned 3 x 4 picture needs a 5
        // x 5 square.
        const double w = width;
        const double h = height;
        const auto side = RoundSize(std::sqrt(w * w + h * h));
        if (!side) return std::nullopt;
        size = {*side, *side};
    }
    if (static_cast<uint64_t>(size.width) * static_cast<uint64_t>(size.height) > kMaxClonePixels) return std::nullopt;
    return size;
}

std::optional<VisibleArea> FindVisibleArea(const uint8_t* pixels, int32_t width, int32_t height) {
    const auto visible = [&](int32_t x, int32_t y) {
        return pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] != 0;
    };
    int32_t left = -1;
    for (int32_t x = 0; x < width && left < 0; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            if (visible(x, y)) {
                left = x;
                break;
            }
        }
    }
    if (left < 0) return std::nullopt;
    int32_t first = -1;  // found: the left column holds a visible pixel
    for (int32_t y = 0; y < height && first < 0; ++y) {
        // Columns before `left` are known to be empty, so each later scan searches only what the
        // earlier ones left open.
        for (int32_t x = left; x < width; ++x) {
            if (visible(x, y)) {
                first = y;
                break;
            }
        }
    }
    int32_t right = left;
    for (int32_t x = width - 1; x >= left; --x) {
        bool found = false;
        for (int32_t y = first; y < height && !found; ++y) found = visible(x, y);
        if (found) {
            right = x;
            break;
        }
    }
    int32_t last = first;
    for (int32_t y = height - 1; y >= first; --y) {
        bool found = false;
        for (int32_t x = left; x <= right && !found; ++x) found = visible(x, y);
        if (found) {
            last = y;
            break;
        }
    }
    // Both edges are inclusive, hence the + 1: columns 2 to 4 are 3 wide.
    return VisibleArea{left, first, right - left + 1, last - first + 1};
}

int32_t RgbToArgb(int32_t rgb, uint8_t opacity) {
    const uint32_t value = static_cast<uint32_t>(rgb);
    const uint32_t red = value & 0xFF;
    const uint32_t green = (value >> 8) & 0xFF;
    const uint32_t blue = (value >> 16) & 0xFF;
    // Shifted unsigned, as an opacity of 128 or more reaches the sign bit. Red 0x0000FF at opacity
    // 255 becomes 0xFFFF0000.
    return static_cast<int32_t>((uint32_t{opacity} << 24) | (red << 16) | (green << 8) | blue);
}

int32_t ArgbToRgb(int32_t argb, uint8_t& opacity) {
    const uint32_t value = static_cast<uint32_t>(argb);
    opacity = static_cast<uint8_t>(value >> 24);
    const uint32_t red = (value >> 16) & 0xFF;
    const uint32_t green = (value >> 8) & 0xFF;
    const uint32_t blue = value & 0xFF;
    return static_cast<int32_t>(red | (green << 8) | (blue << 16));
}

}  // namespace pelmora
