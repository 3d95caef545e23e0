// Whole-file input and output for scripts and their fixtures.
#pragma once

#include <windows.h>

#include <string>

namespace pelmora::pagehost {

// Reads the file's bytes unchanged. Returns ERROR_SUCCESS or the Windows error code.
DWORD ReadBinaryFile(const std::wstring& path, std::string& bytes);
// Reads UTF-8 (byte-order mark optional) or UTF-16LE with its mark.
// Returns ERROR_SUCCESS or the Windows error code.
DWORD ReadTextFile(const std::wstring& path, std::wstring& text);
// Writes UTF-8 without a byte-order mark, replacing any existing file.
DWORD WriteTextFile(const std::wstring& path, const std::wstring& text);

}  // namespace pelmora::pagehost
