#pragma once
// In-memory page image: what every codec decodes into and encodes from.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "converter/image/byte_buffer.h"

namespace pelmora::image {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// Rows are stored top to bottom as the image is seen. Depths 1, 4 and 8 are palette indices
// packed from the most significant bit, 24 is R,G,B and 32 is R,G,B,A.
class Image {
public:
    // Largest pixel buffer any decoder may ask for; guards against headers that declare
    // huge sizes in a small file. The fuzz target lowers it.
    static void SetMaxPixelBytes(uint64_t bytes);
    static uint64_t MaxPixelBytes();
    // Whether Allocate takes this size and depth (memory permitting).
    static bool WithinLimits(int width, int height, int bpp);

    // Makes an image, zeroed unless the caller overwrites every byte; false (and the image left
    // empty) for a bad depth or size.
    bool Allocate(int width, int height, int bpp, bool zero = true);
    void Clear();

    bool IsValid() const { return width_ > 0 && height_ > 0 && !pixels_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Bpp() const { return bpp_; }
    size_t Stride() const { return stride_; }
    bool HasPalette() const { return bpp_ <= 8; }

    uint8_t* Row(int y) { return pixels_.data() + stride_ * PhysicalRow(y); }
    const uint8_t* Row(int y) const { return pixels_.data() + stride_ * PhysicalRow(y); }

    // Reverses the order of the rows without moving them: the flip of a page costs nothing.
    void ReverseRows() { reversed_ = !reversed_; }

    // Palette images always carry 2^bpp entries; missing entries of a source are black.
    std::vector<Rgb>& Palette() { return palette_; }
    const std::vector<Rgb>& Palette() const { return palette_; }

    uint8_t Index(int x, int y) const;           // palette images only
    void SetIndex(int x, int y, uint8_t index);  // palette images only
    Rgb Colour(int x, int y) const;              // any depth; alpha is ignored

    // Colours the source declared important (BMP); 0 means all of them.
    int importantColours = 0;
    int xDpi = 96;
    int yDpi = 96;
    // Compression of the TIFF page this image was read from, 0 for other sources.
    uint16_t tiffCompression = 0;

private:
    int width_ = 0;
    int height_ = 0;
    int bpp_ = 0;
    size_t stride_ = 0;
    size_t PhysicalRow(int y) const { return static_cast<size_t>(reversed_ ? height_ - 1 - y : y); }

    ByteBuffer pixels_;
    bool reversed_ = false;
    std::vector<Rgb> palette_;
};

}  // namespace pelmora::image
