#pragma once
// A failed step of the library's own code, carried to the member that the page called,
// which turns it into a failed call with this description.
#include "common/win/win_error.h"

namespace pelmora {

// Throws WinError for the thread's last error, prefixed with `step`.
[[noreturn]] void ThrowLastError(const char* step);

}  // namespace pelmora
