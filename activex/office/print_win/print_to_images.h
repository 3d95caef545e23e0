#pragma once
// A Word or WPS document printed to the virtual printer, one image per page in the work folder.
#include <string>

#include "activex/office/print/conversion_wait.h"
#include "activex/office/print/print_flow.h"

namespace pelmora {

// True with one image tag per page in `html`; false with the failed step's tag in the thread's
// error text and `html` empty. The wait for the converter keeps processing window messages.
bool PrintDocumentToImages(const std::wstring& file, const std::wstring& options, std::wstring& html);

// The same, the wait for the converter on `clock` with `limits`; the thread's error text is left alone.
PrintResult PrintDocumentToImages(const std::wstring& file, const std::wstring& options, WaitClock& clock,
                                  const ConversionLimits& limits);

}  // namespace pelmora
