/*
 * Requires both the palette capability bit and exactly 256 palette entries.
 */
#include "activex/capture/screen_grab/grab_palette_choice.h"

namespace pelmora {

bool GrabUsesSystemPalette(int rasterCaps, int paletteSize) {
    return (rasterCaps & kRasterCapsPalette) != 0 && paletteSize == kGrabPaletteEntries;
}

}  // namespace pelmora
