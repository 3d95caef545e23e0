#pragma once
// Registration of the library's classes, ProgIDs and type library.
#include <windows.h>

namespace pelmora {

void SetLibraryInstance(HINSTANCE instance);
HRESULT RegisterLibrary();
HRESULT UnregisterLibrary();

}  // namespace pelmora
