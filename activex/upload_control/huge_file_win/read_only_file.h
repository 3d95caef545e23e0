#pragma once
// Whether a file is one the large-file reader could open only for reading.
#include <string>

namespace pelmora {

// True when `path` names an existing entry that is not a folder and has the read-only attribute;
// false for anything else, and when the entry's attributes cannot be read (a missing path).
bool IsReadOnlyFile(const std::wstring& path);

}  // namespace pelmora
