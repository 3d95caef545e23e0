#pragma once
// The themed button's stored property set: under which names its properties are kept, in which
// order they are written, which value is left out when writing (the one a missing name reads as),
// and the order in which a stored set is loaded.
#include <string>

#include "activex/controls/drawing/colour.h"
#include "activex/controls/themed_button/properties/button_properties.h"
#include "activex/controls/themed_button/properties/property_set.h"

namespace pelmora {

// The set the host keeps for the button, in writing order. A value equal to its default is left
// out (defaults that are system colours are `system`'s current RGB values); the picture, the
// tooltip texts, icon and type and the font are always written, the caption unless it is empty.
// The tooltip text written is the host's text for the button (`hostTooltipText`).
PropertySet SaveButtonProperties(const ButtonProperties& properties, const std::wstring& hostTooltipText,
                                 const SystemColours& system);

// Reads `stored` into `properties` in loading order. A missing name reads as its default (the
// caption and the font then stay as they are); a value of the wrong kind is skipped and the
// property keeps its value. The tooltip text becomes both the button's and the host's
// (`hostTooltipText`).
void LoadButtonProperties(const PropertySet& stored, const SystemColours& system, ButtonProperties& properties,
                          std::wstring& hostTooltipText);

}  // namespace pelmora
