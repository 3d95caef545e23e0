/*
 * Builds the palette and maps pixels to it by the same formula, red * 36 + green * 6 + blue, so a
 * change of order in one function must be made in the other.
 */
#include "activex/core/image/web_palette.h"

namespace pelmora {

namespace {

// The cube level (0-5) nearest to a channel value; levels are multiples of 51.
unsigned Level(uint8_t value) { return (static_cast<unsigned>(value) + 25) / 51; }

}  // namespace

std::vector<uint32_t> WebPalette() {
    std::vector<uint32_t> palette(256, 0xFF000000u);
    for (unsigned r = 0; r < 6; ++r) {
        for (unsigned g = 0; g < 6; ++g) {
            for (unsigned b = 0; b < 6; ++b) {
                palette[r * 36 + g * 6 + b] = 0xFF000000u | ((r * 51) << 16) | ((g * 51) << 8) | (b * 51);
            }
        }
    }
    // The cube ends at 5 * 36 + 5 * 6 + 5 = 215, so this overwrites a black filler entry.
    palette[kWebPaletteTransparent] = 0;
    return palette;
}

uint8_t WebPaletteIndex(const uint8_t* pixel) {
    if (pixel[3] < 128) return kWebPaletteTransparent;
    // Blue 100, green 60, red 200 give levels 2, 1, 4 and index 152.
    return static_cast<uint8_t>(Level(pixel[2]) * 36 + Level(pixel[1]) * 6 + Level(pixel[0]));
}

}  // namespace pelmora
