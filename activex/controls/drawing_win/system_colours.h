#pragma once
// The system colours the button faces use, and the translation of a colour property's value.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "activex/controls/drawing/colour.h"

namespace pelmora {

// The current system colours (they change with the theme; read at each repaint).
SystemColours CurrentSystemColours();

// A colour property's value as RGB: itself, or the system colour it refers to (bit 31 set, the
// low byte the colour index, as 0x80000011 for grey text); nothing when it cannot be translated.
std::optional<Rgb> ResolveColor(uint32_t oleColour);

}  // namespace pelmora
