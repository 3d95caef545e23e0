#include "client/shell_win/single_instance.h"

#include "client/shell/shell_contract.h"
#include "common/win/win_error.h"

namespace pelmora::traydesk {

SingleInstance::SingleInstance() {
    marker_.reset(CreateMutexW(nullptr, FALSE, kSingleInstanceMutex));
    ThrowLastErrorIf(!marker_, L"CreateMutex");
    first_ = GetLastError() != ERROR_ALREADY_EXISTS;
}

bool BringRunningInstanceForward(DWORD waitMilliseconds) {
    const ULONGLONG deadline = GetTickCount64() + waitMilliseconds;
    HWND window = nullptr;
    while (!(window = FindWindowW(kMainWindowClass, nullptr)) && GetTickCount64() < deadline) Sleep(50);
    if (!window) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // This process was just started by the user and may hand its right to come to the front on;
    // without it the window still shows, only perhaps behind another.
    AllowSetForegroundWindow(process);
    return PostMessageW(window, RegisterWindowMessageW(kBringForwardMessage), 0, 0) != FALSE;
}

}  // namespace pelmora::traydesk
