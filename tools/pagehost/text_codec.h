// UTF-8 and Windows error text for the host's input and output.
#pragma once

#include <windows.h>

#include <string>

namespace pagehost {

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const char* bytes, size_t size);
// Message of a Windows error or HRESULT, without the trailing line break.
std::wstring DescribeError(DWORD code);

}  // namespace pagehost
