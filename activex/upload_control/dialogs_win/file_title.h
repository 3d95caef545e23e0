#pragma once
// The title the system gives a file name: its last part, as dialogs and windows show it.
#include <string>

namespace pelmora {

// The title of `path` ("report.txt" of "C:\Docs\report.txt"); "" when the system has none for it
// (an empty name, one that ends in a separator or holds a wildcard).
std::wstring FileTitleOf(const std::wstring& path);

}  // namespace pelmora
