#pragma once
// The library's client of the virtual printer: installed-printer and spooler checks, the default
// printer, the paper form, the settings and progress values in the printer's registry key, the
// wait for the converter and printing through the shell.
#include <windows.h>
#include <winspool.h>

#include <cstdint>
#include <optional>
#include <string>

#include "activex/office/print/conversion_wait.h"
#include "activex/office/print/print_flow.h"

namespace pelmora {

// Steady time and pauses that keep processing the thread's window messages.
class PumpingClock final : public WaitClock {
public:
    std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
    void Sleep(std::chrono::milliseconds duration) override;
};

class VirtualPrinterClient final : public PrinterClient {
public:
    // The wait for the converter runs on `clock` with `limits`.
    explicit VirtualPrinterClient(WaitClock& clock, ConversionLimits limits = ConversionLimits())
        : clock_(clock), limits_(limits) {}

    bool IsPrinterExist(const std::wstring& printer) override;
    bool IsPrintSpoolerRunning() override;
    bool StartPrintSpooler() override;
    bool SwitchDefaultPrinter(const std::wstring& printer, std::wstring& originalName) override;
    bool SetDefaultPaperSize(const std::wstring& printer, const std::wstring& formName) override;
    size_t FindFormBySize(const std::wstring& printer, FormSize size, std::wstring& formName) override;
    bool AddPrinterForm(const std::wstring& printer, FormSize size, const std::wstring& formName) override;
    // HKLM\SOFTWARE\<printer>, in the 64-bit view also from a 32-bit process; text values (REG_SZ).
    bool SetParam(const std::wstring& printer, const std::wstring& key, const std::wstring& value) override;
    // The value up to its first NUL; "" when it is missing or anything fails.
    std::wstring GetParam(const std::wstring& printer, const std::wstring& key) override;
    ConversionEnd WaitForConversion(const std::wstring& printer) override;
    bool PrintFile(const std::wstring& file) override;

    // "r_filecount" and "r_pagecount" as numbers; none when the value is not a plain decimal number.
    std::optional<int32_t> GetFileCount(const std::wstring& printer);
    std::optional<int32_t> GetPageCount(const std::wstring& printer);
    // "progressflag" = "apicall", "r_filecount" = "0", "r_pagecount" = "0"; true when all three were written.
    bool ResetStatus(const std::wstring& printer);
    // True when the converter wrote "end" in time.
    bool IsEnd(const std::wstring& printer, int32_t beginTimeoutSeconds, int32_t endTimeoutSeconds);
    bool SetDefaultDPI(const std::wstring& printer, int16_t xResolution, int16_t yResolution);
    bool SetDefaultOrientation(const std::wstring& printer, int16_t orientation);
    // Sizes in centimetres; adds the form only when the printer has none of that name.
    bool AddPaperSize(const std::wstring& printer, const std::wstring& formName, float width, float height);

private:
    WaitClock& clock_;
    ConversionLimits limits_;
};

}  // namespace pelmora
