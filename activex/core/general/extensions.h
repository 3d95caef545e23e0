#pragma once
// The page's file filters: extensions of Windows paths against "|"-separated lists such as
// "doc|docx|wps", folder-listing names, and the size limit.
#include <cstdint>
#include <string>

namespace pelmora {

// Text after the last "." of the whole path, case kept; "" when there is none.
std::wstring GetExtension(const std::wstring& path);

// True when the lower-cased extension equals a non-empty, trimmed, lower-cased entry of the list.
bool HasExtension(const std::wstring& path, const std::wstring& extensionList);

// True when the size in kilobytes (1024 bytes, not rounded) is at most the limit: a file
// exactly at the limit passes, with the limit 0 only empty files do, with a negative none.
bool FitsSizeLimit(uint64_t bytes, int32_t limitKb);

// Name filter of folder listings: prefix and suffix compared without case; "" filters nothing.
bool NameMatchesFilter(const std::wstring& name, const std::wstring& prefix, const std::wstring& suffix);

}  // namespace pelmora
