#pragma once
// The module (program or library) that this code is linked into.
#include <windows.h>

namespace pelmora {

// The instance handle of the executable or DLL that holds the calling code.
HINSTANCE ThisModule();

}  // namespace pelmora
