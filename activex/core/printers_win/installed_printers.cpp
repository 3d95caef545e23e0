#include "activex/core/printers_win/installed_printers.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>

namespace pelmora {

std::vector<std::wstring> InstalledPrinterNames() {
    const DWORD which = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    // Asked with no buffer, the call fails by design (ERROR_INSUFFICIENT_BUFFER) and says the size it
    // needs; no size (no printers, or another failure) answers the empty list.
    EnumPrintersW(which, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<std::wstring> names;
    if (needed == 0) return names;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(which, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (printers[i].pPrinterName) names.emplace_back(printers[i].pPrinterName);
    return names;
}

std::vector<InstalledPrinter> InstalledPrinters() {
    const DWORD which = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    // As above: the first call only learns the size.
    EnumPrintersW(which, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<InstalledPrinter> printers;
    if (needed == 0) return printers;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(which, nullptr, 2, buffer.data(), needed, &needed, &count)) return printers;
    const auto* entries = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    const auto text = [](const wchar_t* value) { return std::wstring(value ? value : L""); };
    for (DWORD i = 0; i < count; ++i) {
        if (!entries[i].pPrinterName) continue;
        printers.push_back({entries[i].pPrinterName, text(entries[i].pDriverName), text(entries[i].pPortName)});
    }
    return printers;
}

bool IsPrinterInstalled(const std::wstring& name) {
    const std::vector<std::wstring> names = InstalledPrinterNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace pelmora
