// Stand-in for the application the converter starts: records the command line it was given
// (UTF-16) in the file named by PELMORA_LAUNCH_RECORD.
#include <windows.h>

#include "common/win/owners.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"PELMORA_LAUNCH_RECORD", path, MAX_PATH)) return 1;
    const wchar_t* line = GetCommandLineW();
    const pelmora::UniqueFile file(
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 1;
    const DWORD bytes = static_cast<DWORD>(lstrlenW(line) * sizeof(wchar_t));
    DWORD written = 0;
    return WriteFile(file.get(), line, bytes, &written, nullptr) && written == bytes ? 0 : 1;
}
