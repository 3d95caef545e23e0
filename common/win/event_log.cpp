#include "common/win/event_log.h"

#include <windows.h>

#include "common/win/owners.h"

namespace pelmora {

bool WriteApplicationLogError(const std::wstring& source, const std::wstring& text) {
    // An unregistered source is accepted: the entry then shows its text without a message file.
    UniqueEventSource log(RegisterEventSourceW(nullptr, source.c_str()));
    if (!log) return false;
    const wchar_t* strings[] = {text.c_str()};
    return ReportEventW(log.get(), EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr) != FALSE;
}

}  // namespace pelmora
