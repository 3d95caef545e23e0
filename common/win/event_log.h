#pragma once
// Entries in the system's application event log, for failures that a component reports to nobody
// else (it has no caller to tell).
#include <string>

namespace pelmora {

// Writes `text` as an error entry of the application log under the source name `source`. Answers
// false when the log could not be opened or refused the entry; the caller has nothing to recover.
bool WriteApplicationLogError(const std::wstring& source, const std::wstring& text);

}  // namespace pelmora
