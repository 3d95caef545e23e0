#pragma once
// The one option item the plug-in adds to the core driver's own property pages, and the
// callbacks through which its selection reaches the private devmode or the printer's data.
#include <windows.h>

#include "drv/printui_win/oem_ui_interfaces.h"

namespace pelmora::printui {

// The printer-data value that holds the item's selection in printer properties.
constexpr wchar_t kItemPrinterValue[] = L"OEMUI_VALUE";

// An empty item: no name, no option type, not tied to any public devmode field.
void ResetOptionItem(OPTITEM& item);

// Reads the printer's stored selection; nothing uses it yet, so the read is all there is.
void ReadPrinterItemValue(HANDLE printer);

LONG APIENTRY DocumentItemCallback(CPSUICBPARAM* callbackParameters, OEMCUIPPARAM* pluginParameters);
LONG APIENTRY PrinterItemCallback(CPSUICBPARAM* callbackParameters, OEMCUIPPARAM* pluginParameters);

}  // namespace pelmora::printui
