#pragma once
// Extension tests on Windows paths against "|"-separated lists such as "doc|docx|wps".
#include <string>

namespace pelmora {

// Text after the last "." of the whole path, case kept; "" when there is none.
std::wstring GetExtension(const std::wstring& path);

// True when the lower-cased extension equals a non-empty, trimmed, lower-cased entry of the list.
bool HasExtension(const std::wstring& path, const std::wstring& extensionList);

// Name filter of folder listings: prefix and suffix compared without case; "" filters nothing.
bool NameMatchesFilter(const std::wstring& name, const std::wstring& prefix, const std::wstring& suffix);

}  // namespace pelmora
