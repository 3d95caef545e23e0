#include "activex/office/printer_client_win/default_printer.h"

#include <windows.h>

#include <vector>

#include "activex/core/printers_win/installed_printers.h"

namespace pelmora {

namespace {

const wchar_t kSection[] = L"windows";
const wchar_t kKey[] = L"device";
// Windows that do not answer the change within this time are not waited for.
constexpr UINT kBroadcastTimeoutMilliseconds = 2000;

}  // namespace

std::wstring DefaultPrinterEntry() {
    // The call cuts a longer value to the buffer and answers size - 1 then: grow until it fits.
    for (DWORD size = 256; size <= 65536; size *= 4) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetProfileStringW(kSection, kKey, L"", buffer.data(), size);
        if (length < size - 1) return std::wstring(buffer.data(), length);
    }
    return std::wstring();  // no printer entry is that long
}

std::optional<std::wstring> DefaultPrinterName() {
    const std::wstring entry = DefaultPrinterEntry();
    if (entry.empty()) return std::wstring();
    const size_t comma = entry.find(L',');
    if (comma == std::wstring::npos) return std::nullopt;
    return entry.substr(0, comma);
}

bool MakeDefaultPrinter(const std::wstring& device) {
    for (const InstalledPrinter& printer : InstalledPrinters()) {
        if (printer.device != device) continue;
        const std::wstring entry = printer.device + L"," + printer.driver + L"," + printer.port;
        if (!WriteProfileStringW(kSection, kKey, entry.c_str())) return false;
        // Hung windows are skipped and slow ones not waited for past the time-out: the profile is
        // written already, the message only tells the windows to read it again.
        SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kSection),
                            SMTO_ABORTIFHUNG | SMTO_NORMAL, kBroadcastTimeoutMilliseconds, nullptr);
        return true;
    }
    return false;
}

}  // namespace pelmora
