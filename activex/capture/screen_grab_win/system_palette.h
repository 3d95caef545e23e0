#pragma once
// The logical palette a grab of a 256-colour palette display goes through: a copy of the device's
// system palette, so that the grabbed palette indexes keep the colours they showed on the screen.
#include <windows.h>

#include <array>

#include "common/win/owners.h"

namespace pelmora {

using GrabPaletteEntries = std::array<PALETTEENTRY, 256>;

// A logical palette (version 0x300) of these 256 entries. Throws WinError when it cannot be made.
UniquePalette CreateGrabPalette(const GrabPaletteEntries& entries);

// A copy of entries 0 to 255 of `device`'s system palette. Throws WinError when the device gives
// fewer (a device without a palette gives none).
UniquePalette CopySystemPalette(HDC device);

// The copy of the system palette when `device` is a 256-colour palette device (its RASTERCAPS and
// SIZEPALETTE; see grab_palette_choice.h), else null.
UniquePalette SystemPaletteCopyFor(HDC device);

}  // namespace pelmora
