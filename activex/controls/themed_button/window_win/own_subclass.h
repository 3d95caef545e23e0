#pragma once
// Subclassing one of the caller's own windows through the system's subclass service, with the
// reason written to a log when it is refused (a control has nobody else to tell).
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>

namespace pelmora {

using SubclassLogWriter = std::function<void(const std::wstring& entry)>;

// Subclasses `window` with `procedure` under `id`. Refused (the handle is no window, the window
// belongs to another process, the owner holds a subclass of it already (`alreadySubclassed`: the
// system would silently take the same subclass twice), or the system refuses): writes
// "<owner>.sc_Subclass: <reason>" through `log` and answers false.
bool SubclassOwnWindow(HWND window, SUBCLASSPROC procedure, UINT_PTR id, bool alreadySubclassed,
                       std::wstring_view owner, const SubclassLogWriter& log);

// Writes an entry to the application event log under the library's source name.
void WriteToApplicationLog(const std::wstring& entry);

}  // namespace pelmora
