#pragma once
// The settings that the print and page-setup dialogs return in a device mode, and how they reach
// the caller's printer.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "activex/upload_control/dialogs/dialog_printer.h"

namespace pelmora {

// The device mode a dialog returned, as bytes (DEVMODEW and the driver's own part after it);
// empty for none.
std::vector<uint8_t> DeviceModeBytes(HGLOBAL deviceMode);

// The public part of a device mode's bytes; what the bytes fall short of reads as 0.
DEVMODEW DeviceModeOf(const std::vector<uint8_t>& deviceMode);

// Copies, orientation, paper size and print quality of a device mode's bytes; the defaults of
// PrinterSettings for bytes too short to hold them.
PrinterSettings SettingsOfDeviceMode(const std::vector<uint8_t>& deviceMode);

// Sets each of the four settings on `printer`. A setting the printer refuses (throwing WinError) is
// left as the printer had it, and the next one is set all the same.
void PassToPrinter(const PrinterSettings& settings, DialogPrinter& printer);

}  // namespace pelmora
