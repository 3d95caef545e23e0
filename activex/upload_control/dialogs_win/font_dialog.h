#pragma once
// The system's font dialog, modal on the calling thread.
#include <windows.h>

#include <optional>

#include "activex/upload_control/dialogs/font_description.h"
#include "activex/upload_control/dialogs_win/dialog_call.h"

namespace pelmora {

struct FontDialogRequest {
    FontDescription font;  // the font the dialog starts from
    // The printer whose fonts the dialog lists. None: the screen's fonts, or the default printer's
    // when `flags` holds CF_PRINTERFONTS.
    HDC printerDc = nullptr;
    HWND owner = nullptr;
    std::optional<COLORREF> color;  // a colour turns on the effects: colour, underline, strikeout
    int32_t minimumPoints = 0;      // either limit turns on the limits; a maximum of 0 is none
    int32_t maximumPoints = 0;
    DWORD flags = 0;  // further CF_ flags; the hook and template ones are ignored
};

struct FontDialogChoice {
    FontDescription font;
    COLORREF color = 0;
    DWORD flags = 0;  // as the dialog gave them back
};

// The dialog's flags for `request`, listing a printer's fonts when `hasPrinterDc`.
DWORD FontDialogFlags(const FontDialogRequest& request, bool hasPrinterDc);

// The font chosen; nothing when the user cancelled or the dialog failed (`lastCall`, when given,
// tells the two apart).
std::optional<FontDialogChoice> ShowFontDialog(const FontDialogRequest& request, DialogCallResult* lastCall = nullptr);

}  // namespace pelmora
