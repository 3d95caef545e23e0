#pragma once
// A shell launch ("open", "print" ...) that can wait for the launched process, processing the
// thread's window messages meanwhile. Every wait is bounded by the caller's time-out.
#include <windows.h>

#include <string>

namespace pelmora {

enum class ShellWait {
    None,       // return once the shell accepted the request
    InputIdle,  // until the process waits for input
    ProcessEnd  // until the process has ended
};

struct ShellRequest {
    HWND owner = nullptr;
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    std::wstring folder;  // "" hands the shell none
    int show = SW_HIDE;
    ShellWait wait = ShellWait::None;
    DWORD timeoutMilliseconds = 0;
    bool terminate = false;  // end the process (exit code 1) after the wait
};

// True when the shell accepted the request (a wait that times out does not change that); no
// dialog of the shell's is shown. A request that launched no process does not wait.
bool ShellExecuteWait(const ShellRequest& request);

}  // namespace pelmora
