// A grab goes through the system palette only on a 256-colour palette device.
#include "activex/capture/screen_grab/grab_palette_choice.h"

#include <gtest/gtest.h>

using namespace pelmora;

TEST(GrabPaletteChoice, OnlyA256ColourPaletteDevice) {
    constexpr int kOtherCaps = 0x0001 | 0x0008 | 0x0800;  // banding, bitmap blits, stretch blits
    struct Case {
        int rasterCaps;
        int paletteSize;
        bool usesPalette;
    } const cases[] = {
        {kRasterCapsPalette, 256, true},
        {kRasterCapsPalette | kOtherCaps, 256, true},  // other capabilities do not matter
        {kOtherCaps, 256, false},                      // a palette size without the palette capability
        {kOtherCaps, 0, false},                        // true colour
        {kRasterCapsPalette, 16, false},               // a 16-colour palette is not copied
        {kRasterCapsPalette, 0, false},
        {kRasterCapsPalette, 257, false},
        {-1 & ~kRasterCapsPalette, 256, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrabUsesSystemPalette(c.rasterCaps, c.paletteSize), c.usesPalette)
            << "caps 0x" << std::hex << c.rasterCaps << std::dec << ", palette " << c.paletteSize;
}
