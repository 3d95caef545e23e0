#pragma once
// Whether a grab copies the screen through a palette. On a 256-colour palette display the pixels of a
// compatible bitmap are palette indexes: without the system palette realised in the memory context
// they would be read against the default palette and show the wrong colours. Other displays (true
// colour, or palettes of other sizes, which the grab does not handle) copy the pixels as they are.

namespace pelmora {

// The raster capability bit of a palette device (RASTERCAPS & RC_PALETTE).
constexpr int kRasterCapsPalette = 0x100;
// The number of entries of the palette a grab copies: the whole system palette of a 256-colour display.
constexpr int kGrabPaletteEntries = 256;
// The version of the logical palette it is built as.
constexpr int kLogicalPaletteVersion = 0x300;

// True when a device with these raster capabilities (RASTERCAPS) and palette size (SIZEPALETTE) is
// grabbed through a copy of its system palette.
bool GrabUsesSystemPalette(int rasterCaps, int paletteSize);

}  // namespace pelmora
