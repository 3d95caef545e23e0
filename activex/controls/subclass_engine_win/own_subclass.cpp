#include "activex/controls/subclass_engine_win/own_subclass.h"

#include "common/win/event_log.h"

namespace pelmora {

std::optional<SubclassRefusal> ForeignWindowRefusal(HWND window) {
    if (!IsWindow(window)) return SubclassRefusal::kInvalidWindow;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);  // a window that IsWindow accepted has a process
    if (process != GetCurrentProcessId()) return SubclassRefusal::kOtherProcess;
    return std::nullopt;
}

bool SubclassOwnWindow(HWND window, SUBCLASSPROC procedure, UINT_PTR id, bool alreadySubclassed,
                       std::wstring_view owner, const SubclassLogWriter& log) {
    std::optional<SubclassRefusal> refusal = ForeignWindowRefusal(window);
    DWORD lastError = 0;
    if (!refusal) {
        if (alreadySubclassed) {
            refusal = SubclassRefusal::kAlreadySubclassed;
        } else if (SetWindowSubclass(window, procedure, id, 0)) {
            return true;
        } else {
            refusal = SubclassRefusal::kSetFailed;
            lastError = GetLastError();
        }
    }
    if (log) log(SubclassRefusalEntry(owner, *refusal, lastError));
    return false;
}

void WriteToApplicationLog(const std::wstring& entry) {
    WriteApplicationLogError(L"Pelmora5", entry);  // a log that refuses the entry leaves nothing to do
}

}  // namespace pelmora
