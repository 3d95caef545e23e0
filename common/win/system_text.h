#pragma once
// Texts the system gives for its codes and identifiers.
#include <windows.h>

#include <string>

namespace pelmora {

// The system's message for an HRESULT or a Win32 error code (trailing line breaks removed),
// or "Error 0x........" when the system has none.
std::wstring SystemErrorText(HRESULT code);

// A GUID in registry form: "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", upper-case hex.
std::wstring GuidText(const GUID& guid);

}  // namespace pelmora
