#include "activex/office/printer_client_win/shell_wait.h"

#include <shellapi.h>

#include "activex/core/general_win/message_pump.h"
#include "common/win/owners.h"

namespace pelmora {

namespace {

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

// Until the process has ended or the time-out has passed, woken by each message that arrives.
void WaitForProcessEnd(HANDLE process, DWORD timeoutMilliseconds) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMilliseconds;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return;
        const DWORD left = static_cast<DWORD>(deadline - now);
        const DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, left, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1) return;  // ended, timed out, or the wait itself failed
        ProcessPendingMessages();
    }
}

}  // namespace

bool ShellExecuteWait(const ShellRequest& request) {
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = request.owner;
    info.lpVerb = OrNull(request.verb);
    info.lpFile = request.file.c_str();
    info.lpParameters = OrNull(request.parameters);
    info.lpDirectory = OrNull(request.folder);
    info.nShow = request.show;
    if (!ShellExecuteExW(&info)) return false;
    const UniqueKernelHandle process(info.hProcess);  // none when the shell handed the file to a running program
    if (!process) return true;

    if (request.wait == ShellWait::InputIdle) {
        // A process without a message loop answers at once with a failure; either way the wait is over.
        WaitForInputIdle(process.get(), request.timeoutMilliseconds);
    } else if (request.wait == ShellWait::ProcessEnd) {
        WaitForProcessEnd(process.get(), request.timeoutMilliseconds);
    }
    // The process may have ended meanwhile; there is nothing left to do then.
    if (request.terminate) TerminateProcess(process.get(), 1);
    return true;
}

}  // namespace pelmora
