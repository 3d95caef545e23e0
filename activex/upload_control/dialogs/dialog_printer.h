#pragma once
// The printer that the print and page-setup dialogs pass the user's settings on to: whatever
// prints for the caller. Each setter may refuse its value (a paper size the printer lacks) by
// throwing the program's error; the dialogs then go on with the next setting.
#include <cstdint>

namespace pelmora {

// The settings the dialogs pass on, with the numbers of the system's device mode.
struct PrinterSettings {
    int32_t copies = 1;
    int32_t orientation = 1;   // 1 portrait, 2 landscape
    int32_t paperSize = 0;     // 9 A4, 1 letter, ...
    int32_t printQuality = 0;  // dots per inch, or -1 draft to -4 high
};

class DialogPrinter {
public:
    virtual ~DialogPrinter() = default;
    virtual void SetCopies(int32_t copies) = 0;
    virtual void SetOrientation(int32_t orientation) = 0;
    virtual void SetPaperSize(int32_t paperSize) = 0;
    virtual void SetPrintQuality(int32_t printQuality) = 0;
};

}  // namespace pelmora
