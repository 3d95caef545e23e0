#pragma once
// The printer's default DEVMODE, changed in one respect: its paper form, its resolution or its
// orientation. The rest of it, the driver's private part included, stays as it was.
#include <cstdint>
#include <string>

namespace pelmora {

enum class PrinterDefaultChange { FormName, Dpi, Orientation };

struct PrinterDefault {
    PrinterDefaultChange change = PrinterDefaultChange::FormName;
    std::wstring formName;    // FormName: a form of the printer's list
    int16_t xResolution = 0;  // Dpi
    int16_t yResolution = 0;  // Dpi; ignored when equal to x
    int16_t orientation = 0;  // Orientation: 1 portrait, 2 landscape
};

// True when the printer stored the changed default. False when the printer cannot be opened or
// read, the form is not in its list, or the spooler refused the new default.
bool SetPrinterDefault(const std::wstring& printer, const PrinterDefault& wanted);

}  // namespace pelmora
