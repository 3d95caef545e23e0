#pragma once
// The arithmetic of the image holder that needs no GDI+: row sizes, rounding, the sizes of
// scaled and rotated copies, colour forms and the alpha analysis of 32-bit pixels.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pelmora {

// Bytes of one DWORD-aligned row of `width` pixels of `bitCount` bits.
uint64_t ScanLineBytes(uint32_t bitCount, uint64_t width);

// A single-precision size rounded to the nearest integer, halves to even; none when it does
// not fit in 32 bits (or is not a number).
std::optional<int32_t> RoundSize(double value);

// What the 32-bit pixels' alpha bytes say about them.
enum class AlphaKind {
    Meaningless,    // every alpha 0 or every alpha 255: the picture is opaque (32bppRGB)
    Straight,       // a colour byte above its alpha: not premultiplied (32bppARGB)
    Premultiplied,  // alpha in use and every colour byte within it (32bppPARGB)
};
// Looks at `pixelCount` pixels of 4 bytes (blue, green, red, alpha) in storage order and stops
// at the first straight pixel.
AlphaKind AnalyseAlpha(const uint8_t* pixels, size_t pixelCount);
int32_t PixelFormatOf(AlphaKind kind);

// A 5-bit colour value widened to 8 bits: 31 gives 255, any other v gives v x 256 / 31.
uint8_t WidenFiveBits(uint32_t value);

// Fitting a picture into a box (destination width and height), not enlarged unless allowed.
struct ScaledSize {
    int32_t width = 0;
    int32_t height = 0;
};
std::optional<ScaledSize> ScaleToFit(float boundsWidth, float boundsHeight, int32_t destWidth, int32_t destHeight,
                                     bool canScaleUp);

// The resize routine's size: a side given as -1 follows from the other side and the picture's
// proportions. None when a derived side would divide by a zero side or not fit in 32 bits.
std::optional<ScaledSize> ResizeTarget(int32_t pictureWidth, int32_t pictureHeight, int32_t width, int32_t height);

// A rotation in degrees brought by whole turns into the open range (-360, 360), the fraction kept.
float NormaliseRotation(float degrees);

// Largest copy the holder draws, in pixels: 16384 x 16384. A larger request is refused rather
// than sized from an overflowed product.
constexpr uint64_t kMaxClonePixels = 16384ull * 16384ull;

// Size of the drawing target of a copy at width x height: the picture itself, or, when it is
// turned, the square whose side is the picture's diagonal. None when a side is below 1 or the
// target is larger than kMaxClonePixels.
std::optional<ScaledSize> CloneTargetSize(int32_t width, int32_t height, bool rotated);

// The part of a turned copy that the picture covers: 32-bit pixels (blue, green, red, alpha), rows
// in storage order, judged by alpha alone. `firstRow` counts in storage order. None when no pixel
// is visible.
struct VisibleArea {
    int32_t left = 0;
    int32_t firstRow = 0;
    int32_t width = 0;
    int32_t height = 0;
};
std::optional<VisibleArea> FindVisibleArea(const uint8_t* pixels, int32_t width, int32_t height);

// Windows RGB (red in the low byte) and GDI+ ARGB (blue in the low byte).
int32_t RgbToArgb(int32_t rgb, uint8_t opacity = 255);
int32_t ArgbToRgb(int32_t argb, uint8_t& opacity);

}  // namespace pelmora
