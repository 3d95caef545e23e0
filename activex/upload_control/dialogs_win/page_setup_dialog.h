#pragma once
// The system's page-setup dialog, modal on the calling thread: paper, orientation and margins.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "activex/upload_control/dialogs/dialog_printer.h"
#include "activex/upload_control/dialogs/page_margins.h"
#include "activex/upload_control/dialogs_win/dialog_call.h"

namespace pelmora {

struct PageSetupRequest {
    HWND owner = nullptr;
    bool disableMargins = false;
    bool disableOrientation = false;
    bool disablePaper = false;
    bool disablePrinter = false;
    PageMargins margins;  // in whole `unit`s, as are the minimum margins
    PageMargins minimumMargins;
    MarginUnit unit = MarginUnit::kInches;
    DialogPrinter* printer = nullptr;  // receives copies, orientation, paper size and print quality
    DWORD flags = 0;                   // further PSD_ flags; the hook and template ones are ignored
};

struct PageSetupChoice {
    PageMargins margins;  // in the request's unit, to the nearest whole one
    int32_t paperSize = 0;
    int32_t orientation = 0;
    int32_t printQuality = 0;
    DWORD flags = 0;                  // as the dialog gave them back
    std::vector<uint8_t> deviceMode;  // the chosen printer's settings (DEVMODEW and the driver's part)
};

// The dialog's flags for `request`.
DWORD PageSetupFlags(const PageSetupRequest& request);

// The choice; nothing when the user cancelled or the dialog failed (`lastCall`, when given, tells
// the two apart).
std::optional<PageSetupChoice> ShowPageSetupDialog(const PageSetupRequest& request,
                                                   DialogCallResult* lastCall = nullptr);

}  // namespace pelmora
