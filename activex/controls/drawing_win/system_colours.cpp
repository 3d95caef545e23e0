/*
 * Reads the system colours for the button faces and turns OLE colour values into RGB.
 */
#include "activex/controls/drawing_win/system_colours.h"

#include <olectl.h>

namespace pelmora {

SystemColours CurrentSystemColours() {
    // GetSysColor cannot fail for these indices.
    SystemColours colours;
    // GetSysColor returns red in the low byte, the layout Rgb has too, so the values are stored
    // unconverted.
    colours.buttonFace = GetSysColor(COLOR_BTNFACE);
    colours.buttonShadow = GetSysColor(COLOR_BTNSHADOW);
    colours.buttonText = GetSysColor(COLOR_BTNTEXT);
    colours.buttonHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    colours.buttonLight = GetSysColor(COLOR_3DLIGHT);
    colours.darkShadow = GetSysColor(COLOR_3DDKSHADOW);
    colours.highlight = GetSysColor(COLOR_HIGHLIGHT);
    colours.window = GetSysColor(COLOR_WINDOW);
    colours.grayText = GetSysColor(COLOR_GRAYTEXT);
    colours.tooltipBack = GetSysColor(COLOR_INFOBK);
    colours.tooltipText = GetSysColor(COLOR_INFOTEXT);
    return colours;
}

std::optional<Rgb> ResolveColor(uint32_t oleColour) {
    COLORREF rgb = 0;
    // `rgb` starts at 0, so without this check a value that cannot be translated would pass for
    // black.
    if (FAILED(OleTranslateColor(static_cast<OLE_COLOR>(oleColour), nullptr, &rgb))) return std::nullopt;
    return static_cast<Rgb>(rgb);
}

}  // namespace pelmora
