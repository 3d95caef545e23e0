#pragma once
// The printers installed on this computer, as the print spooler lists them.
#include <string>
#include <vector>

namespace pelmora {

// Local and connected printers' names; empty when the spooler cannot be asked.
std::vector<std::wstring> InstalledPrinterNames();

// A printer with what the system profile's default-printer entry names of it.
struct InstalledPrinter {
    std::wstring device;
    std::wstring driver;
    std::wstring port;
};
// Local and connected printers with their driver and port; empty when the spooler cannot be asked.
std::vector<InstalledPrinter> InstalledPrinters();
// True when an installed printer has exactly this name (case counts).
bool IsPrinterInstalled(const std::wstring& name);

}  // namespace pelmora
