/*
 * Changes the depth and colours of page images, mostly by building a second image and moving it
 * over the first once it is complete. Reduction maps colours to fixed standard palettes that are
 * built on first use and shared afterwards. Palette sources are converted through a table with one
 * entry per palette colour, while true-colour sources are worked out from their pixels row by row.
 * If the new image cannot be allocated, the source stays untouched.
 */
#include "converter/image/image_ops.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pelmora::image {

namespace {

// Levels 0 to 5 times 51 end exactly at 255, and 6 * 6 * 6 = 216 cube entries put the first extra
// grey at index 216. NearestEightBit relies on this layout.
constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;
constexpr int kExtraGreyBase = 216;

std::vector<Rgb> MakeEightBitPalette() {
    std::vector<Rgb> palette;
    palette.reserve(256);
    // The nesting order gives the index 36 * r + 6 * g + b that NearestEightBit computes, so blue
    // must stay innermost.
    for (int r = 0; r < kCubeLevels; ++r)
        for (int g = 0; g < kCubeLevels; ++g)
            for (int b = 0; b < kCubeLevels; ++b)
                palette.push_back(Rgb{static_cast<uint8_t>(r * kCubeStep), static_cast<uint8_t>(g * kCubeStep),
                                      static_cast<uint8_t>(b * kCubeStep)});
    // Of these 46 steps the 6 multiples of 9 are skipped, leaving 40 greys, which fill the palette
    // to 256 entries.
    for (int i = 0; i <= 45; ++i) {
        if (i % 9 == 0) continue;  // i * 255 / 45 is a cube level
        // Doubling both sides rounds i * 255 / 45 in integers: i = 1 gives (510 + 45) / 90 = 6,
        // where the exact value is 5.67.
        const auto level = static_cast<uint8_t>((i * 255 * 2 + 45) / 90);
        palette.push_back(Rgb{level, level, level});
    }
    return palette;
}

// The square root is left out because only the order of distances matters. The largest value, 3 *
// 255 * 255 = 195075, fits an int.
int Distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// Exact nearest entry of the 8-bit palette without a search over all 256 entries: the cube is
// a separable grid, so its nearest entry rounds each channel (levels are 51 apart, an odd
// number, so no channel value lies half-way); of the grey ramp only the entries on either side
// of the channel mean can be nearest. Cube indices are lower, so a tie keeps the cube entry.
uint8_t NearestEightBit(Rgb c) {
    static const std::vector<Rgb>& palette = StandardPalette(8);
    // Adding 25 before dividing by 51 rounds to the nearest level: 25 gives level 0 and 26 gives
    // level 1.
    auto level = [](int v) { return (v + kCubeStep / 2) / kCubeStep; };
    int best = 36 * level(c.r) + 6 * level(c.g) + level(c.b);
    int bestDistance = Distance(palette[best], c);
    const int sum = c.r + c.g + c.b;
    // Grey entries sorted ascending; find those around the mean sum / 3.
    const auto first = palette.begin() + kExtraGreyBase;
    // Comparing three times the grey with the sum avoids rounding the mean. For (120, 120, 120)
    // the sum is 360 and the neighbours are 119 and 125; grey 119 at distance 3 beats the cube's
    // 102 at distance 972, so the result is index 234.
    auto upper = std::lower_bound(first, palette.end(), sum, [](const Rgb& e, int s) { return e.r * 3 < s; });
    for (auto it : {upper - 1, upper}) {
        // At the dark end upper - 1 falls on the last cube entry, and for sums above 3 * 249 upper
        // is the end of the palette; neither is a grey to test.
        if (it < first || it >= palette.end()) continue;
        const int d = Distance(*it, c);
        const int index = static_cast<int>(it - palette.begin());
        if (d < bestDistance || (d == bestDistance && index < best)) {
            best = index;
            bestDistance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

// One true-colour row (`kStep` bytes a pixel) to black and white: nearer to white than to black
// exactly when r + g + b > 382.5. Eight pixels make each byte, the last one padded with black.
template <int kStep>
void ThresholdRow(const uint8_t* src, uint8_t* dst, int width) {
    auto white = [](const uint8_t* p) { return static_cast<unsigned>(p[0] + p[1] + p[2] > 382); };
    int x = 0;
    for (; x + 8 <= width; x += 8, src += 8 * kStep) {
        unsigned byte = 0;
        for (int k = 0; k < 8; ++k) byte = (byte << 1) | white(src + k * kStep);
        *dst++ = static_cast<uint8_t>(byte);
    }
    if (x == width) return;
    unsigned byte = 0;
    const int left = width - x;
    // Shifting moves the leftover pixels to the top of the byte: white, black, white collects 101
    // in binary, and a shift by 5 makes it 0xA0.
    for (int k = 0; k < left; ++k, src += kStep) byte = (byte << 1) | white(src);
    *dst = static_cast<uint8_t>(byte << (8 - left));
}

// Maps every pixel to an index of the standard palette of `bits`, into a new image; false
// (and the image left) when that cannot be had.
bool ReduceTo(Image& image, int bits) {
    // Built apart from the source, which is still being read and must survive a failed allocation.
    Image out;
    if (!out.Allocate(image.Width(), image.Height(), bits)) return false;
    out.Palette() = StandardPalette(bits);
    // A new image starts at 96 dpi, so the resolution has to be carried over. The important colour
    // count stays 0, since it described the old palette.
    out.xDpi = image.xDpi;
    out.yDpi = image.yDpi;
    const int w = image.Width();
    if (image.HasPalette()) {
        // One nearest-colour search per palette entry, at most 256, replaces one per pixel.
        std::array<uint8_t, 256> map{};
        for (size_t i = 0; i < image.Palette().size(); ++i) map[i] = NearestStandardIndex(bits, image.Palette()[i]);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < w; ++x) out.SetIndex(x, y, map[image.Index(x, y)]);
    } else {
        const int step = image.Bpp() / 8;
        for (int y = 0; y < image.Height(); ++y) {
            const uint8_t* src = image.Row(y);
            uint8_t* dst = out.Row(y);
            if (bits == 1) {
                if (step == 3)
                    ThresholdRow<3>(src, dst, w);
                else
                    ThresholdRow<4>(src, dst, w);
            } else {
                // Neighbouring pixels often share a colour, so the last result is kept and the
                // search runs again only when the colour changes. Seeding from the first pixel is
                // valid because widths are at least 1.
                Rgb last{src[0], src[1], src[2]};
                uint8_t lastIndex = NearestEightBit(last);
                for (int x = 0; x < w; ++x, src += step) {
                    const Rgb c{src[0], src[1], src[2]};
                    if (c != last) {
                        last = c;
                        lastIndex = NearestEightBit(c);
                    }
                    dst[x] = lastIndex;
                }
            }
        }
    }
    image = std::move(out);
    return true;
}

}  // namespace

// Any value other than 1 yields the 8-bit palette. The references stay valid while the program
// runs, which lets NearestEightBit keep one in a static.
const std::vector<Rgb>& StandardPalette(int bits) {
    static const std::vector<Rgb> kBlackWhite{Rgb{0, 0, 0}, Rgb{255, 255, 255}};
    static const std::vector<Rgb> kEightBit = MakeEightBitPalette();
    return bits == 1 ? kBlackWhite : kEightBit;
}

const std::vector<Rgb>& GreyPalette() {
    static const std::vector<Rgb> kGreys = [] {
        std::vector<Rgb> greys;
        for (int i = 0; i < 256; ++i) greys.push_back(Rgb{uint8_t(i), uint8_t(i), uint8_t(i)});
        return greys;
    }();
    return kGreys;
}

// The palette must not be empty, as entry 0 is the starting candidate, and the index fits the
// result only up to 256 entries. The strict comparison below keeps the lowest index on a tie.
uint8_t NearestIndexBruteForce(const std::vector<Rgb>& palette, Rgb c) {
    size_t best = 0;
    int bestDistance = Distance(palette[0], c);
    for (size_t i = 1; i < palette.size(); ++i) {
        const int d = Distance(palette[i], c);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

uint8_t NearestStandardIndex(int bits, Rgb c) {
    // Same boundary as ThresholdRow, so palette and true-colour sources agree: a sum of 382 is
    // black and 383 is white.
    if (bits == 1) return c.r + c.g + c.b > 382 ? 1 : 0;
    return NearestEightBit(c);
}

// The weights add up to 1024, so the shift by 10 divides by their sum and white stays exactly 255.
uint8_t GrayLevel(Rgb c) { return static_cast<uint8_t>((117 * c.b + 601 * c.g + 306 * c.r) >> 10); }

void FlipVertical(Image& image) {
    if (image.IsValid()) image.ReverseRows();
}

bool IsGrayScale(const Image& image) {
    if (!image.IsValid() || !image.HasPalette()) return false;
    const auto& palette = image.Palette();
    // Entries must equal their index, so a 1-bit black and white image is not grey here: its entry
    // 1 is (255, 255, 255), not (1, 1, 1).
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] != Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)}) return false;
    return true;
}

bool IncreaseBpp(Image& image, int bits) {
    if (!image.IsValid() || bits != 24) return false;
    if (image.Bpp() >= 24) return true;
    Image out;
    if (!out.Allocate(image.Width(), image.Height(), 24)) return false;
    out.xDpi = image.xDpi;
    out.yDpi = image.yDpi;
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* dst = out.Row(y);
        for (int x = 0; x < image.Width(); ++x, dst += 3) {
            const Rgb c = image.Palette()[image.Index(x, y)];
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
        }
    }
    image = std::move(out);
    return true;
}

bool DecreaseBpp(Image& image, int bits) {
    if (!image.IsValid() || (bits != 1 && bits != 8)) return false;
    if (bits > image.Bpp()) return false;
    // Without such a colour count, an image already at the target depth is still remapped, which
    // replaces its own palette with the standard one.
    if (bits == image.Bpp() && image.importantColours > 0 && image.importantColours < 256) return true;
    return ReduceTo(image, bits);
}

void ConvertToGray(Image& image) {
    if (!image.IsValid()) return;
    // The depth is tested too, because a 4-bit image can pass IsGrayScale with its 16 entries and
    // would still need widening to 8 bits.
    if (image.Bpp() == 8 && IsGrayScale(image)) return;
    Image out;
    if (!out.Allocate(image.Width(), image.Height(), 8)) return;
    out.Palette() = GreyPalette();
    out.xDpi = image.xDpi;
    out.yDpi = image.yDpi;
    if (image.HasPalette()) {
        std::array<uint8_t, 256> map{};
        for (size_t i = 0; i < image.Palette().size(); ++i) map[i] = GrayLevel(image.Palette()[i]);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) out.Row(y)[x] = map[image.Index(x, y)];
    } else {
        const int step = image.Bpp() / 8;
        for (int y = 0; y < image.Height(); ++y) {
            const uint8_t* src = image.Row(y);
            uint8_t* dst = out.Row(y);
            for (int x = 0; x < image.Width(); ++x, src += step) dst[x] = GrayLevel(Rgb{src[0], src[1], src[2]});
        }
    }
    image = std::move(out);
}

}  // namespace pelmora::image
