#pragma once
// Registration of the library's classes, ProgIDs and type library.
#include <windows.h>

namespace pelmora {

HRESULT RegisterLibrary();
HRESULT UnregisterLibrary();

}  // namespace pelmora
