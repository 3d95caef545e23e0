#pragma once
// The system's print dialog, modal on the calling thread: which printer, which pages, how many
// copies; it answers the chosen printer's device context.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "activex/upload_control/dialogs/dialog_printer.h"
#include "activex/upload_control/dialogs_win/dialog_call.h"
#include "common/win/owners.h"

namespace pelmora {

enum class PrintRange : int32_t { kAll = 0, kPages = 1, kSelection = 2 };

struct PrintDialogRequest {
    PrintRange range = PrintRange::kAll;
    bool disablePageNumbers = false;
    uint16_t fromPage = 1;
    uint16_t toPage = 1;
    bool disableSelection = false;
    uint16_t copies = 1;
    bool showPrintToFile = true;
    bool disablePrintToFile = false;
    bool printToFile = false;
    bool collate = false;
    bool preventWarning = false;  // no message when there is no default printer
    HWND owner = nullptr;
    DialogPrinter* printer = nullptr;  // receives copies, orientation, paper size and print quality
    DWORD flags = 0;                   // further PD_ flags; the hook and template ones are ignored
};

struct PrintDialogChoice {
    UniquePrinterDc dc;  // the chosen printer's device context
    PrintRange range = PrintRange::kAll;
    uint16_t fromPage = 0;
    uint16_t toPage = 0;
    uint16_t copies = 1;
    bool collate = false;
    bool printToFile = false;
    DWORD flags = 0;                  // as the dialog gave them back
    std::vector<uint8_t> deviceMode;  // the chosen printer's settings (DEVMODEW and the driver's part)
};

// The dialog's flags for `request`.
DWORD PrintDialogFlags(const PrintDialogRequest& request);

// The choice; nothing when the user cancelled or the dialog failed (`lastCall`, when given, tells
// the two apart: its ExtendedError is PDERR_NODEFAULTPRN when there is no printer).
std::optional<PrintDialogChoice> ShowPrintDialog(const PrintDialogRequest& request,
                                                 DialogCallResult* lastCall = nullptr);

}  // namespace pelmora
