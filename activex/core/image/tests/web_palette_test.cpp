/*
 * Checks that the palette and the pixel-to-index mapping agree with each other. Fixed entries are
 * tested first, then sample pixels are mapped and their index is looked up in the same palette to
 * compare colours.
 */
#include "activex/core/image/web_palette.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(WebPaletteTest, CubeTransparentEntryAndNearestLevels) {
    const std::vector<uint32_t> palette = WebPalette();
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[0], 0xFF000000u);
    EXPECT_EQ(palette[215], 0xFFFFFFFFu);
    // Only the alpha byte matters for this entry.
    EXPECT_EQ(palette[kWebPaletteTransparent] >> 24, 0u);
    const struct {
        uint8_t pixel[4];  // blue, green, red, alpha
        uint8_t index;
    } cases[] = {
        {{0, 0, 0, 255}, 0},
        {{255, 255, 255, 255}, 215},
        {{0, 0, 255, 255}, 180},
        {{255, 0, 0, 128}, 5},
        {{25, 26, 0, 255}, 6},
        {{9, 9, 9, 127}, kWebPaletteTransparent},
        {{100, 60, 200, 255}, 4 * 36 + 1 * 6 + 2},
    };
    for (const auto& c : cases) {
        // For green, 25 falls to level 0 and 26 rises to level 1, which is why {25, 26, 0} expects
        // index 6.
        const uint8_t index = WebPaletteIndex(c.pixel);
        EXPECT_EQ(index, c.index) << int(c.pixel[2]) << "," << int(c.pixel[1]) << "," << int(c.pixel[0]);
        // The transparent entry carries no colour to compare.
        if (index != kWebPaletteTransparent) {
            // The entry is within half a level of every channel.
            const uint32_t entry = palette[index];
            EXPECT_LE(std::abs(int((entry >> 16) & 0xFF) - c.pixel[2]), 25);
            EXPECT_LE(std::abs(int((entry >> 8) & 0xFF) - c.pixel[1]), 25);
            EXPECT_LE(std::abs(int(entry & 0xFF) - c.pixel[0]), 25);
        }
    }
}

}  // namespace
}  // namespace pelmora
