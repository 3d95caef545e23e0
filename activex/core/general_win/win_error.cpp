/*
 * Turns the thread's last error into a WinError whose text names the failed step.
 */
#include "activex/core/general_win/win_error.h"

#include "common/win/system_text.h"
#include "common/win/win_text.h"

namespace pelmora {

[[noreturn]] void ThrowLastError(const char* step) {
    // Read before anything else, because the text calls below may change it.
    const DWORD error = GetLastError();
    throw WinError(HRESULT_FROM_WIN32(error), Utf8ToWide(step) + L": " + SystemErrorText(HRESULT_FROM_WIN32(error)));
}

}  // namespace pelmora
