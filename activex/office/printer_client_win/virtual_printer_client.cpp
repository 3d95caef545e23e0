/*
 * Carries out the print flow's requests on Windows, mostly by filling a request or settings
 * structure and passing it to the module that does the work. Settings and progress share one
 * registry key per printer: the caller resets the progress values, the converter updates them, and
 * the waits poll them until the end or a limit. The reset has to come before the conversion
 * starts, because an "end" left from an earlier job would finish the next wait at once. Failures
 * come back as false, an empty string or an empty optional.
 */
#include "activex/office/printer_client_win/virtual_printer_client.h"

#include <windows.h>
#include <winspool.h>

#include "activex/core/general/text_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/printers_win/installed_printers.h"
#include "activex/core/registry_win/registry.h"
#include "activex/office/print/print_job.h"
#include "activex/office/printer_client_win/default_printer.h"
#include "activex/office/printer_client_win/printer_default.h"
#include "activex/office/printer_client_win/printer_forms.h"
#include "activex/office/printer_client_win/shell_wait.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

// Neither the spooler's start nor a document's printing application may hold the page forever.
constexpr DWORD kSpoolerStartMilliseconds = 60 * 1000;
constexpr DWORD kShellPrintMilliseconds = 10 * 60 * 1000;

// Reads and writes both start from this, so they agree on key and registry view. Without the
// 64-bit view, a 32-bit process would be redirected to another branch of HKLM\SOFTWARE and miss
// the values.
Registry SettingsValue(const std::wstring& printer, const std::wstring& key) {
    Registry registry;
    registry.SetAccess64bit(true);
    registry.classKey = HKEY_LOCAL_MACHINE;
    registry.sectionKey = L"SOFTWARE\\" + printer;
    registry.valueType = REG_SZ;
    registry.valueKey = key;
    return registry;
}

}  // namespace

// Messages are handled during the pause, so window procedures and timers of this thread can run in
// the middle of a wait.
void PumpingClock::Sleep(std::chrono::milliseconds duration) { WaitMilliseconds(static_cast<int>(duration.count())); }

bool VirtualPrinterClient::IsPrinterExist(const std::wstring& printer) { return IsPrinterInstalled(printer); }

bool VirtualPrinterClient::IsPrintSpoolerRunning() {
    // The local print server answers only while the spooler runs.
    UniquePrinter server;
    // A null printer name opens the local print server itself, so this works with no printer
    // installed. UniquePrinter closes the handle on return.
    return OpenPrinterW(nullptr, server.out(), nullptr) != FALSE && server;
}

bool VirtualPrinterClient::StartPrintSpooler() {
    ShellRequest request;
    request.verb = L"open";
    request.file = L"net";
    request.parameters = L"start Spooler";
    request.show = SW_HIDE;
    // "net start" ends once the service has started or failed, so waiting for its end keeps the
    // check below from running too early. After a time-out the check still gives the answer.
    request.wait = ShellWait::ProcessEnd;
    request.timeoutMilliseconds = kSpoolerStartMilliseconds;
    ShellExecuteWait(request);  // whether it started is what the check below tells
    return IsPrintSpoolerRunning();
}

bool VirtualPrinterClient::SwitchDefaultPrinter(const std::wstring& printer, std::wstring& originalName) {
    originalName.clear();
    // Three cases: no optional means an entry that can't be parsed, an empty name means no default
    // printer, and otherwise it is the printer to return to later. The last two go on to the
    // switch.
    const std::optional<std::wstring> current = DefaultPrinterName();
    if (!current) return false;  // an entry that names no printer: nothing is changed
    originalName = *current;
    return MakeDefaultPrinter(printer);
}

bool VirtualPrinterClient::SetDefaultPaperSize(const std::wstring& printer, const std::wstring& formName) {
    PrinterDefault wanted;
    // The change field tells SetPrinterDefault which setting is meant; the other fields keep their
    // initial values. The two methods below work the same way.
    wanted.change = PrinterDefaultChange::FormName;
    wanted.formName = formName;
    return SetPrinterDefault(printer, wanted);
}

bool VirtualPrinterClient::SetDefaultDPI(const std::wstring& printer, int16_t xResolution, int16_t yResolution) {
    PrinterDefault wanted;
    wanted.change = PrinterDefaultChange::Dpi;
    wanted.xResolution = xResolution;
    wanted.yResolution = yResolution;
    return SetPrinterDefault(printer, wanted);
}

bool VirtualPrinterClient::SetDefaultOrientation(const std::wstring& printer, int16_t orientation) {
    PrinterDefault wanted;
    wanted.change = PrinterDefaultChange::Orientation;
    wanted.orientation = orientation;
    return SetPrinterDefault(printer, wanted);
}

size_t VirtualPrinterClient::FindFormBySize(const std::wstring& printer, FormSize size, std::wstring& formName) {
    // The qualifier is needed: inside the class the plain name finds this method, which would call
    // itself without end.
    return pelmora::FindFormBySize(printer, size, formName);
}

bool VirtualPrinterClient::AddPrinterForm(const std::wstring& printer, FormSize size, const std::wstring& formName) {
    return pelmora::AddPrinterForm(printer, size, formName);
}

bool VirtualPrinterClient::AddPaperSize(const std::wstring& printer, const std::wstring& formName, float width,
                                        float height) {
    // Both lengths are converted before the printer is asked, so a length that has no form-unit
    // value fails early. 21.0 cm becomes 210000 units.
    const auto widthUnits = CentimetresToFormUnits(width);
    const auto heightUnits = CentimetresToFormUnits(height);
    if (!widthUnits || !heightUnits) return false;
    FormSize existing;
    // A result above zero means the name is taken. The form is then left alone, even if its size
    // differs from the one asked for.
    if (GetFormSize(printer, formName, existing) > 0) return false;
    return pelmora::AddPrinterForm(printer, {*widthUnits, *heightUnits}, formName);
}

bool VirtualPrinterClient::SetParam(const std::wstring& printer, const std::wstring& key, const std::wstring& value) {
    try {
        // SetValue reports failure by throwing WinError, which becomes false here; exceptions of
        // other types pass through to the caller.
        SettingsValue(printer, key).SetValue(value);
        return true;
    } catch (const WinError&) {
        return false;
    }
}

std::wstring VirtualPrinterClient::GetParam(const std::wstring& printer, const std::wstring& key) {
    Registry registry = SettingsValue(printer, key);
    // The value needs a name of its own, because text points into it until the return.
    const RegistryValue value = registry.Value();
    const auto* text = std::get_if<std::wstring>(&value);
    // A stored "end" followed by a NUL and more characters reads as "end", so comparisons with
    // progress words still match. The delimiter is built by count because a literal L"\0" would
    // convert to an empty string.
    return text ? CutAtDelimiter(*text, std::wstring(1, L'\0')) : std::wstring();
}

std::optional<int32_t> VirtualPrinterClient::GetFileCount(const std::wstring& printer) {
    // A missing or unreadable value arrives as "" and gives none, so a caller can tell "not known"
    // from a count of 0.
    return ParseProgressCount(GetParam(printer, L"r_filecount"));
}

std::optional<int32_t> VirtualPrinterClient::GetPageCount(const std::wstring& printer) {
    return ParseProgressCount(GetParam(printer, L"r_pagecount"));
}

bool VirtualPrinterClient::ResetStatus(const std::wstring& printer) {
    bool written = true;
    // SetParam stands before the && so that the remaining values are still written after one has
    // failed; the other way round, the first failure would skip them.
    for (const auto& [key, value] : ProgressReset()) written = SetParam(printer, key, value) && written;
    return written;
}

ConversionEnd VirtualPrinterClient::WaitForConversion(const std::wstring& printer) {
    // The first function reads the registry anew at each poll, which is how the converter's
    // progress is noticed. The second lets the wait end as PrinterGone when the printer is
    // removed, instead of running to its limit.
    return WaitForConversionEnd([&] { return GetParam(printer, L"progressflag"); }, clock_, limits_,
                                [&] { return IsPrinterInstalled(printer); });
}

bool VirtualPrinterClient::IsEnd(const std::wstring& printer, int32_t beginTimeoutSeconds, int32_t endTimeoutSeconds) {
    // Works on a copy, so the caller's two time-outs apply to this call and the limits given at
    // construction stay as they were.
    ConversionLimits limits = limits_;
    limits.begin = std::chrono::seconds(beginTimeoutSeconds);
    limits.end = std::chrono::seconds(endTimeoutSeconds);
    // No printer check is passed, so a removed printer shows up here as a time-out. Each outcome
    // other than Ended becomes false.
    return WaitForConversionEnd([&] { return GetParam(printer, L"progressflag"); }, clock_, limits) ==
           ConversionEnd::Ended;
}

bool VirtualPrinterClient::PrintFile(const std::wstring& file) {
    ShellRequest request;
    request.verb = L"print";
    request.file = file;
    request.show = SW_HIDE;
    request.wait = ShellWait::ProcessEnd;
    request.timeoutMilliseconds = kShellPrintMilliseconds;
    // True means that the shell accepted the "print" verb. It is also returned when the
    // application is still running after ten minutes, so it doesn't prove that the pages were
    // printed.
    return ShellExecuteWait(request);
}

}  // namespace pelmora
