#pragma once
// The printers installed on this computer, as the print spooler lists them.
#include <string>
#include <vector>

namespace pelmora {

// Local and connected printers' names; empty when the spooler cannot be asked.
std::vector<std::wstring> InstalledPrinterNames();
// True when an installed printer has exactly this name (case counts).
bool IsPrinterInstalled(const std::wstring& name);

}  // namespace pelmora
