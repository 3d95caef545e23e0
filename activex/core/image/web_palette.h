#pragma once
// A fixed 256-entry palette for writing GIF files from pictures of more colours: the 216 colours
// of the 6 x 6 x 6 colour cube, one fully transparent entry, and black for the rest. Mapping is
// by nearest cube level per channel, so it needs no pass over the picture beforehand.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmora {

constexpr uint8_t kWebPaletteTransparent = 216;

// ARGB entries.
std::vector<uint32_t> WebPalette();

// One palette index per pixel of 4 bytes (blue, green, red, alpha); alpha below 128 maps to the
// transparent entry.
uint8_t WebPaletteIndex(const uint8_t* pixel);

}  // namespace pelmora
