/*
 * Finds or creates the library's folder under the user's temporary folder, and builds time stamps
 * from the system's clock.
 */
#include "activex/core/general_win/work_folder.h"

#include <windows.h>

#include "activex/core/general/time_stamp.h"
#include "activex/core/general_win/file_functions.h"
#include "common/win/win_error.h"

namespace pelmora {

std::wstring GetWorkFolder(bool wipe) {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(static_cast<DWORD>(std::size(buffer)), buffer);
    // When the buffer is too small, the call answers the size it needs, which is larger than the
    // buffer, and the content cannot be used.
    if (length == 0 || length > std::size(buffer)) ThrowLastError(L"GetTempPath");
    std::wstring temp(buffer, wcsnlen(buffer, length));
    if (!temp.empty() && temp.back() == L'\\') temp.pop_back();
    // An empty answer would put the folder at the root of the current drive.
    if (temp.empty()) throw WinError(E_FAIL, "GetTempPath: the temporary folder is unknown");
    const std::wstring folder = temp + L"\\Pelmora\\";
    // Files in use survive the wipe and keep the folder in place, so the next step creates it only
    // if it is gone.
    if (wipe) DeleteFolder(folder);
    // ERROR_ALREADY_EXISTS is accepted because another process may create the folder between the
    // check and the call.
    if (!FolderExists(folder) && !CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        ThrowLastError(L"CreateDirectory");
    return folder;
}

std::wstring GetTimeStamp() {
    SYSTEMTIME local;
    GetLocalTime(&local);
    SYSTEMTIME again;
    GetSystemTime(&again);
    return FormatTimeStamp(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond,
                           again.wMilliseconds);
}

}  // namespace pelmora
