#pragma once
// The error the common dialogs raise for a failure.
#include <cstdint>

namespace pelmora {

// Throws WinError for failure `number` (see DialogErrorNumber: the script's own numbers up to
// 1000, a dialog's extended error code above) with an empty description.
[[noreturn]] void RaiseDialogError(int32_t number);

}  // namespace pelmora
