/*
 * Installs a subclass procedure on a window after three checks and turns a refusal into one log
 * entry. The first check that fails names the reason: a live handle, then this process, then no
 * earlier subclass. Whether there was an earlier one is the caller's knowledge, passed in as a
 * flag.
 */
#include "activex/controls/themed_button/window_win/own_subclass.h"

#include "activex/controls/themed_button/subclass_log/subclass_log.h"
#include "common/win/event_log.h"

namespace pelmora {

bool SubclassOwnWindow(HWND window, SUBCLASSPROC procedure, UINT_PTR id, bool alreadySubclassed,
                       std::wstring_view owner, const SubclassLogWriter& log) {
    SubclassRefusal refusal = SubclassRefusal::kInvalidWindow;
    DWORD lastError = 0;
    // Filled inside the condition below, where the comma operator runs the call before the
    // comparison reads the result.
    DWORD process = 0;
    if (!IsWindow(window)) {
        refusal = SubclassRefusal::kInvalidWindow;
    } else if (GetWindowThreadProcessId(window, &process), process != GetCurrentProcessId()) {
        refusal = SubclassRefusal::kOtherProcess;
    } else if (alreadySubclassed) {
        refusal = SubclassRefusal::kAlreadySubclassed;
    } else if (SetWindowSubclass(window, procedure, id, 0)) {
        return true;
    } else {
        refusal = SubclassRefusal::kSetFailed;
        // Read at once, before another system call on this thread can replace it; the other
        // refusals pass 0.
        lastError = GetLastError();
    }
    // The writer may be empty, and then the false result is the only sign of a refusal.
    if (log) log(SubclassRefusalEntry(owner, refusal, lastError));
    return false;
}

void WriteToApplicationLog(const std::wstring& entry) {
    WriteApplicationLogError(L"Pelmora5", entry);  // a log that refuses the entry leaves nothing to do
}

}  // namespace pelmora
