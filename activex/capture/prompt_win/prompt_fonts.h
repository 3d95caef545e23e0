#pragma once
// The capture prompt's fonts. The title and the start button's caption are in SimSun, 9 points
// (12 pixels: the prompt is laid out in pixels), the title bold and with the Chinese character set;
// a system without SimSun substitutes a face of its own for the name. The hint is in the system's
// GUI font.
#include <windows.h>

#include "common/win/owners.h"

namespace pelmora {

struct PromptFonts {
    UniqueFont title;   // null when it cannot be made: the title is then drawn in the hint's font
    UniqueFont button;  // null when it cannot be made: the button keeps the stock font
};
PromptFonts MakePromptFonts();

// The hint's font: a stock object, never deleted.
HFONT PromptHintFont();

}  // namespace pelmora
