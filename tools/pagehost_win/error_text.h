// Texts of Windows errors for the host's reports.
#pragma once

#include <windows.h>

#include <string>

namespace pelmora::pagehost {

// The system's text for a Windows error or HRESULT followed by the code, "(0x00000002)"; the code
// alone when the system has no text for it.
std::wstring DescribeError(DWORD code);

}  // namespace pelmora::pagehost
