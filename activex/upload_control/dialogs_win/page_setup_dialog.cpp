/*
 * Runs the system's page-setup dialog with margins converted to its finer units, and returns the
 * choice in the caller's whole units. The request's unit governs the flags and both conversions,
 * so the three have to agree. Paper size, orientation and print quality are read from the device
 * mode the dialog hands back, and the same settings go on to the caller's printer object when
 * there is one.
 */
#include "activex/upload_control/dialogs_win/page_setup_dialog.h"

#include <commdlg.h>

#include "activex/upload_control/dialogs_win/printer_settings.h"
#include "common/win/owners.h"

namespace pelmora {
namespace {

// The dialog would look for hook procedures and templates in members that the record leaves empty.
constexpr DWORD kHookAndTemplateFlags =
    PSD_ENABLEPAGESETUPHOOK | PSD_ENABLEPAGEPAINTHOOK | PSD_ENABLEPAGESETUPTEMPLATE | PSD_ENABLEPAGESETUPTEMPLATEHANDLE;

RECT RectOf(const PageMargins& margins) { return {margins.left, margins.top, margins.right, margins.bottom}; }

PageMargins MarginsOf(const RECT& rect) {
    return {static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top), static_cast<int32_t>(rect.right),
            static_cast<int32_t>(rect.bottom)};
}

}  // namespace

DWORD PageSetupFlags(const PageSetupRequest& request) {
    // The unit flags are taken out of the caller's flags first, so that just the one matching
    // `unit` is set below. PSD_MARGINS and PSD_MINMARGINS make the dialog read rtMargin and
    // rtMinMargin; without them it would start from its own values.
    DWORD flags =
        (request.flags & ~(kHookAndTemplateFlags | PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS)) |
        PSD_MARGINS | PSD_MINMARGINS;
    flags |= request.unit == MarginUnit::kMillimetres ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES;
    if (request.disableMargins) flags |= PSD_DISABLEMARGINS;
    if (request.disableOrientation) flags |= PSD_DISABLEORIENTATION;
    if (request.disablePaper) flags |= PSD_DISABLEPAPER;
    if (request.disablePrinter) flags |= PSD_DISABLEPRINTER;
    return flags;
}

std::optional<PageSetupChoice> ShowPageSetupDialog(const PageSetupRequest& request, DialogCallResult* lastCall) {
    PAGESETUPDLGW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = request.owner;
    dialog.Flags = PageSetupFlags(request);
    dialog.rtMargin = RectOf(MarginsToDialog(request.margins, request.unit));
    dialog.rtMinMargin = RectOf(MarginsToDialog(request.minimumMargins, request.unit));
    const bool chosen = DialogCallChose(PageSetupDlgW(&dialog), lastCall);
    // The dialog allocates both for the chosen printer, also when the user cancels.
    const UniqueHGlobal deviceMode(dialog.hDevMode);
    // Held before the test for a cancel, so that the early return frees them too.
    const UniqueHGlobal deviceNames(dialog.hDevNames);
    if (!chosen) return std::nullopt;

    PageSetupChoice choice;
    // In millimetres a margin of 2550 comes back as 26, so a choice finer than the whole unit is
    // rounded.
    choice.margins = MarginsFromDialog(MarginsOf(dialog.rtMargin), request.unit);
    choice.flags = dialog.Flags;
    // Copied into the choice because the handle's memory does not outlast this function.
    choice.deviceMode = DeviceModeBytes(deviceMode.get());
    const PrinterSettings settings = SettingsOfDeviceMode(choice.deviceMode);
    choice.paperSize = settings.paperSize;
    choice.orientation = settings.orientation;
    choice.printQuality = settings.printQuality;
    // Reached after a choice alone: a cancel or a failure leaves the caller's printer object as it
    // was.
    if (request.printer) PassToPrinter(settings, *request.printer);
    return choice;
}

}  // namespace pelmora
