/*
 * Turns the global-memory device mode that a print or page-setup dialog gives back into the four
 * settings a caller's printer takes. The memory is first copied into a byte vector, so the later
 * steps need neither the lock nor the handle. The public structure is then read from those bytes,
 * the settings from the structure, and each setting goes to the printer through its own setter.
 */
#include "activex/upload_control/dialogs_win/printer_settings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/win/owners.h"
#include "common/win/win_error.h"

namespace pelmora {
namespace {

void SetIgnoringRefusal(DialogPrinter& printer, void (DialogPrinter::*set)(int32_t), int32_t value) {
    // Only WinError is swallowed. Another exception leaves PassToPrinter at once, and the settings
    // after it are not sent.
    try {
        (printer.*set)(value);
    } catch (const WinError&) {
        // The printer keeps its own value; the other settings still go to it.
    }
}

}  // namespace

std::vector<uint8_t> DeviceModeBytes(HGLOBAL deviceMode) {
    if (!deviceMode) return {};
    const GlobalLockScope lock(deviceMode);
    if (!lock) return {};  // memory that cannot be locked holds nothing to read
    // The size of the memory block, which may be a little more than was asked for when it was
    // allocated.
    const SIZE_T size = GlobalSize(deviceMode);
    const auto* bytes = static_cast<const uint8_t*>(lock.data());
    return std::vector<uint8_t>(bytes, bytes + size);
}

DEVMODEW DeviceModeOf(const std::vector<uint8_t>& deviceMode) {
    DEVMODEW mode = {};
    if (!deviceMode.empty()) std::memcpy(&mode, deviceMode.data(), std::min(deviceMode.size(), sizeof mode));
    return mode;
}

PrinterSettings SettingsOfDeviceMode(const std::vector<uint8_t>& deviceMode) {
    PrinterSettings settings;
    // dmPrintQuality lies last of the four, ending at byte 92, so this one check covers them all.
    if (deviceMode.size() < offsetof(DEVMODEW, dmPrintQuality) + sizeof(short)) return settings;
    const DEVMODEW mode = DeviceModeOf(deviceMode);
    settings.copies = mode.dmCopies;
    settings.orientation = mode.dmOrientation;
    settings.paperSize = mode.dmPaperSize;
    settings.printQuality = mode.dmPrintQuality;
    return settings;
}

void PassToPrinter(const PrinterSettings& settings, DialogPrinter& printer) {
    SetIgnoringRefusal(printer, &DialogPrinter::SetCopies, settings.copies);
    SetIgnoringRefusal(printer, &DialogPrinter::SetOrientation, settings.orientation);
    SetIgnoringRefusal(printer, &DialogPrinter::SetPaperSize, settings.paperSize);
    SetIgnoringRefusal(printer, &DialogPrinter::SetPrintQuality, settings.printQuality);
}

}  // namespace pelmora
