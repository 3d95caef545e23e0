#pragma once
// Conversions between wide text and the multi-byte forms that files, the network and
// automation strings use.
#include <windows.h>
#include <oleauto.h>

#include <string>

namespace pelmora {

// Multi-byte text in `codePage` (CP_ACP, CP_UTF8, ...) to wide text; "" when nothing converts.
std::wstring MultiByteToWide(const std::string& bytes, UINT codePage);
// Wide text to multi-byte text in `codePage`.
std::string WideToMultiByte(const std::wstring& text, UINT codePage);

inline std::wstring Utf8ToWide(const std::string& bytes) { return MultiByteToWide(bytes, CP_UTF8); }
inline std::string WideToUtf8(const std::wstring& text) { return WideToMultiByte(text, CP_UTF8); }

// A BSTR that may be null (the empty automation string) as wide text.
inline std::wstring FromBstr(BSTR value) { return value ? std::wstring(value, SysStringLen(value)) : std::wstring(); }
// A new BSTR for the caller to own; nullptr only when out of memory.
inline BSTR ToBstr(const std::wstring& text) { return SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

}  // namespace pelmora
