#pragma once
// The texts that go into and come out of the system's open and save dialogs.
#include <string>

namespace pelmora {

// The page's filter ("Images (*.jpg)|*.jpg|All (*.*)|*.*") as the dialog takes it: every "|" and
// every ":" ends an item, and the list ends with two NULs. "" for an empty filter (no type list).
std::wstring DialogFilter(const std::wstring& filter);

// The dialog's file buffer of a multiple selection ("C:\Docs", NUL, "a.txt", NUL, "b.txt", NUL,
// NUL; a single choice is one full path) as the page gets it: full paths joined by "|".
std::wstring JoinMultipleSelection(const std::wstring& buffer);

// The buffer's text up to its first NUL.
std::wstring TextBeforeNul(const std::wstring& buffer);

}  // namespace pelmora
