#pragma once
// The system's colour dialog, modal on the calling thread.
#include <windows.h>

#include <optional>

#include "activex/upload_control/dialogs/custom_colors.h"
#include "activex/upload_control/dialogs_win/dialog_call.h"

namespace pelmora {

struct ColorDialogRequest {
    COLORREF color = 0;            // the colour the dialog starts from
    bool anyColor = false;         // any colour the display shows; otherwise solid colours only
    bool fullOpen = false;         // opens with the part for mixing custom colours
    bool preventFullOpen = false;  // without the button that opens that part
    HWND owner = nullptr;          // none: the dialog has no owner window
};

// The dialog's flags for `request`.
DWORD ColorDialogFlags(const ColorDialogRequest& request);

// The colour chosen; nothing when the user cancelled or the dialog failed (`lastCall`, when given,
// tells the two apart). The dialog shows `customColors` and leaves there what the user made of them.
std::optional<COLORREF> ShowColorDialog(const ColorDialogRequest& request, CustomColors& customColors,
                                        DialogCallResult* lastCall = nullptr);

// Custom colours that start as the system's colours 0 to 15 (scroll bar, desktop, caption, ...).
CustomColors SystemCustomColors();

}  // namespace pelmora
