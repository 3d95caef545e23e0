#include "activex/office/printer_client_win/printer_default.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "activex/office/print/devmode_bounds.h"
#include "activex/office/printer_client_win/printer_forms.h"
#include "common/win/owners.h"

namespace pelmora {

namespace {

// The printer's stored settings (level 2), in a buffer that the DEVMODE pointer points into.
std::vector<BYTE> ReadPrinterInfo(HANDLE printer) {
    DWORD needed = 0;
    // Asked with no buffer, the call fails by design and says the size it needs.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed < sizeof(PRINTER_INFO_2W)) return {};
    std::vector<BYTE> buffer(needed);
    if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return {};
    return buffer;
}

// Changes the public fields; the flags name exactly the fields changed. False for a form that the
// printer does not have.
bool Change(HANDLE printer, const PrinterDefault& wanted, DEVMODEW& mode) {
    switch (wanted.change) {
        case PrinterDefaultChange::FormName: {
            const size_t position = FormPositionByName(ReadPrinterForms(printer), wanted.formName);
            if (position == 0 || position > INT16_MAX) return false;
            mode.dmFields = DM_PAPERSIZE;
            // A form's paper number is its position in the printer's form list.
            mode.dmPaperSize = static_cast<short>(position);
            return true;
        }
        case PrinterDefaultChange::Dpi:
            mode.dmFields = DM_PRINTQUALITY;
            mode.dmPrintQuality = wanted.xResolution;
            if (wanted.xResolution != wanted.yResolution) {
                mode.dmFields |= DM_YRESOLUTION;
                mode.dmYResolution = wanted.yResolution;
            }
            return true;
        case PrinterDefaultChange::Orientation:
            mode.dmFields = DM_ORIENTATION;
            mode.dmOrientation = wanted.orientation;
            return true;
    }
    return false;
}

// Opens the printer so that its shared default can be stored when the user may administer it;
// otherwise for use only, which stores the user's own default (level 9) instead.
UniquePrinter OpenForDefaults(const std::wstring& printer, bool& shared) {
    UniquePrinter handle;
    for (const ACCESS_MASK access : {ACCESS_MASK{PRINTER_ALL_ACCESS}, ACCESS_MASK{PRINTER_ACCESS_USE}}) {
        PRINTER_DEFAULTSW defaults = {nullptr, nullptr, access};
        if (OpenPrinterW(const_cast<LPWSTR>(printer.c_str()), handle.out(), &defaults)) {
            shared = access == PRINTER_ALL_ACCESS;
            return handle;
        }
    }
    return handle;
}

}  // namespace

bool SetPrinterDefault(const std::wstring& printer, const PrinterDefault& wanted) {
    bool shared = false;
    const UniquePrinter handle = OpenForDefaults(printer, shared);
    if (!handle) return false;
    std::vector<BYTE> info = ReadPrinterInfo(handle.get());
    if (info.empty()) return false;
    auto* stored = reinterpret_cast<PRINTER_INFO_2W*>(info.data());

    LPWSTR name = const_cast<LPWSTR>(printer.c_str());
    const LONG size = DocumentPropertiesW(nullptr, handle.get(), name, nullptr, nullptr, 0);
    if (size < static_cast<LONG>(sizeof(DEVMODEW))) return false;
    std::vector<BYTE> buffer(static_cast<size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (stored->pDevMode) {
        // The stored copy lies inside the buffer GetPrinter filled; it cannot reach past its end.
        const BYTE* source = reinterpret_cast<const BYTE*>(stored->pDevMode);
        const size_t available = info.data() + info.size() - source;
        const size_t header = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);
        if (available < header) return false;
        const size_t bytes =
            DevModeCopyBytes(stored->pDevMode->dmSize, stored->pDevMode->dmDriverExtra, available, buffer.size());
        std::copy(source, source + bytes, buffer.begin());
    } else if (DocumentPropertiesW(nullptr, handle.get(), name, mode, nullptr, DM_OUT_BUFFER) != IDOK) {
        return false;
    }

    if (!Change(handle.get(), wanted, *mode)) return false;
    if (DocumentPropertiesW(nullptr, handle.get(), name, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK)
        return false;
    if (shared) {
        stored->pDevMode = mode;
        stored->pSecurityDescriptor = nullptr;  // kept as it is, which needs no right to change it
        return SetPrinterW(handle.get(), 2, info.data(), 0) != FALSE;
    }
    PRINTER_INFO_9W user = {mode};
    return SetPrinterW(handle.get(), 9, reinterpret_cast<BYTE*>(&user), 0) != FALSE;
}

}  // namespace pelmora
