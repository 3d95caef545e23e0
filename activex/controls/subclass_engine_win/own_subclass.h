#pragma once
// Subclassing one of the caller's own windows through the system's subclass service, with the
// reason written to a log when it is refused (a control has nobody else to tell).
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "activex/controls/subclass_engine/subclass_log.h"

namespace pelmora {

using SubclassLogWriter = std::function<void(const std::wstring& entry)>;

// Why `window` is not one of the caller's to subclass: no window, or another process's; nothing
// when it is the caller's.
std::optional<SubclassRefusal> ForeignWindowRefusal(HWND window);

// Subclasses `window` with `procedure` under `id`. Refused (the handle is no window, the window
// belongs to another process, the owner holds a subclass of it already (`alreadySubclassed`: the
// system would silently take the same subclass twice), or the system refuses): writes
// "<owner>.sc_Subclass: <reason>" through `log` and answers false.
bool SubclassOwnWindow(HWND window, SUBCLASSPROC procedure, UINT_PTR id, bool alreadySubclassed,
                       std::wstring_view owner, const SubclassLogWriter& log);

// Writes an entry to the application event log under the library's source name.
void WriteToApplicationLog(const std::wstring& entry);

}  // namespace pelmora
