#pragma once
// Where the machine keeps its allowed sites: the REG_MULTI_SZ value "AllowedSites" of the
// library's own key, HKEY_LOCAL_MACHINE\SOFTWARE\Corvane\Pelmora5, in the 64-bit view, so that
// the library's 32-bit and 64-bit builds read one list. Only administrators can write there;
// installers write it through the library's DllInstall (regsvr32 /i:"...").
#include <windows.h>

#include <string>
#include <vector>

namespace pelmora {

// The stored entries as written; none when the value is absent or unreadable. A REG_SZ value
// (written by hand) is read as a list separated by blanks, commas or semicolons.
std::vector<std::wstring> StoredAllowedSites();

// Writes the list; an empty list deletes the value. Throws WinError when it cannot.
void StoreAllowedSites(const std::vector<std::wstring>& entries);

// An installer's command (regsvr32 /i:"<command>"): adds its entries to the list, or with
// `add` false takes them out, or takes the whole list away when the command names none.
// Throws before writing anything when an entry of the command is malformed.
void ChangeAllowedSites(bool add, const std::wstring& command);

}  // namespace pelmora
