#pragma once
// What the library's COM classes share: their type library, and the one way a member hands a
// text back to its caller.
#include <windows.h>
#include <oaidl.h>

#include <string>

namespace pelmora {

// The type information of an interface or class of the library's own type library (resource 1
// of the module that holds this code).
HRESULT LoadLibraryTypeInfo(REFIID riid, ITypeInfo** info);

// `text` as a new BSTR in `*result`.
HRESULT ReturnText(const std::wstring& text, BSTR* result);

}  // namespace pelmora
