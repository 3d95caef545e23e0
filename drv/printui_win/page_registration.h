#pragma once
// Adding the plug-in's property pages to the core driver's sheets, in the activation context
// that gives them the themed common controls.
#include <windows.h>

#include "drv/printui_win/oem_ui_interfaces.h"

namespace pelmora::printui {

// Keeps the sheet's public DEVMODE and printer for the Page Settings page, then adds File
// Options, Page Settings and About; answers the last add call's result.
LONG_PTR AddDocumentPages(const PROPSHEETUI_INFO& info);
// Adds the About page only.
LONG_PTR AddPrinterPages(const PROPSHEETUI_INFO& info);

// The pages' activation context, made once from the library's manifest resource; a failed
// attempt is tried again next time. INVALID_HANDLE_VALUE when there is none.
HANDLE PageActivationContext();

}  // namespace pelmora::printui
