/*
 * Runs the system's print dialog and turns what it leaves in its record into a choice that owns
 * the printer's device context. The request becomes flags and page numbers on the way in, and the
 * flags are read back on the way out, since the dialog changes them to what the user picked.
 * Copies and collation can come from the record or from the device mode, and one flag decides
 * which. The settings reach the caller's printer object last, once the copies are settled.
 */
#include "activex/upload_control/dialogs_win/print_dialog.h"

#include <commdlg.h>

#include "activex/upload_control/dialogs_win/printer_settings.h"

namespace pelmora {
namespace {

// Kept out of the caller's flags, as the record has no hook procedures or templates to go with
// them.
constexpr DWORD kHookAndTemplateFlags = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE |
                                        PD_ENABLESETUPTEMPLATE | PD_ENABLEPRINTTEMPLATEHANDLE |
                                        PD_ENABLESETUPTEMPLATEHANDLE;

DWORD RangeFlag(PrintRange range) {
    switch (range) {
        case PrintRange::kPages:
            return PD_PAGENUMS;
        case PrintRange::kSelection:
            return PD_SELECTION;
        default:
            return PD_ALLPAGES;
    }
}

// PD_ALLPAGES is 0 and can't be tested for, so all pages is what remains when neither other flag
// is set.
PrintRange RangeOf(DWORD flags) {
    if (flags & PD_PAGENUMS) return PrintRange::kPages;
    if (flags & PD_SELECTION) return PrintRange::kSelection;
    return PrintRange::kAll;
}

}  // namespace

DWORD PrintDialogFlags(const PrintDialogRequest& request) {
    // PD_RETURNDC makes the dialog create the device context that ends up in the choice.
    DWORD flags = (request.flags & ~kHookAndTemplateFlags) | PD_RETURNDC | RangeFlag(request.range);
    if (request.disablePageNumbers) flags |= PD_NOPAGENUMS;
    if (request.disableSelection) flags |= PD_NOSELECTION;
    // The request says when to show the box, the flag when to hide it, hence the negation.
    if (!request.showPrintToFile) flags |= PD_HIDEPRINTTOFILE;
    if (request.disablePrintToFile) flags |= PD_DISABLEPRINTTOFILE;
    if (request.printToFile) flags |= PD_PRINTTOFILE;
    if (request.collate) flags |= PD_COLLATE;
    if (request.preventWarning) flags |= PD_NOWARNING;
    return flags;
}

std::optional<PrintDialogChoice> ShowPrintDialog(const PrintDialogRequest& request, DialogCallResult* lastCall) {
    PRINTDLGW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = request.owner;
    dialog.Flags = PrintDialogFlags(request);
    dialog.nFromPage = request.fromPage;
    dialog.nToPage = request.toPage;
    // The page fields are 16 bits wide, so 1 to 0xFFFF lets the user enter any page number from 1
    // up.
    dialog.nMinPage = 1;
    dialog.nMaxPage = 0xFFFF;
    dialog.nCopies = request.copies;
    const bool chosen = DialogCallChose(PrintDlgW(&dialog), lastCall);
    // The dialog allocates both for the chosen printer, also when the user cancels.
    const UniqueHGlobal deviceMode(dialog.hDevMode);
    const UniqueHGlobal deviceNames(dialog.hDevNames);
    // Owned before the test for a cancel, so that a context in the record is released on that path
    // as well.
    UniquePrinterDc dc(dialog.hDC);
    if (!chosen) return std::nullopt;

    PrintDialogChoice choice;
    choice.dc = std::move(dc);
    choice.range = RangeOf(dialog.Flags);
    choice.fromPage = dialog.nFromPage;
    choice.toPage = dialog.nToPage;
    choice.printToFile = (dialog.Flags & PD_PRINTTOFILE) != 0;
    choice.flags = dialog.Flags;
    choice.deviceMode = DeviceModeBytes(deviceMode.get());
    // Not const: the copies may be replaced below before the settings are passed on.
    PrinterSettings settings = SettingsOfDeviceMode(choice.deviceMode);
    // Copies and collation are the device mode's when the caller asked the driver to make them,
    // otherwise the dialog's for the caller to make.
    if (dialog.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
        // With this flag the dialog keeps the user's number in the device mode, and nCopies is not
        // the place to read it.
        choice.copies = static_cast<uint16_t>(settings.copies);
        choice.collate = DeviceModeOf(choice.deviceMode).dmCollate == DMCOLLATE_TRUE;
    } else {
        choice.copies = dialog.nCopies;
        choice.collate = (dialog.Flags & PD_COLLATE) != 0;
        // Keeps the printer object in step with the choice: if the dialog says 3 and the device
        // mode 1, both receive 3.
        settings.copies = dialog.nCopies;
    }
    if (request.printer) PassToPrinter(settings, *request.printer);
    return choice;
}

}  // namespace pelmora
