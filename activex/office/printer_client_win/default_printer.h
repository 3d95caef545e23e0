#pragma once
// The system's default printer as the system profile keeps it: "device" in the section
// "windows", a text of device name, driver name and port separated by commas.
#include <optional>
#include <string>

namespace pelmora {

// The whole "device" entry ("" when there is none), however long it is.
std::wstring DefaultPrinterEntry();

// The default printer's name: the entry's text before its first comma; "" when there is no
// entry; none when the entry has no comma (not a printer entry).
std::optional<std::wstring> DefaultPrinterName();

// Makes the installed printer of exactly this name the default one and tells the top-level
// windows. False when no installed printer has the name (the profile is unchanged) or the
// profile cannot be written.
bool MakeDefaultPrinter(const std::wstring& device);

}  // namespace pelmora
