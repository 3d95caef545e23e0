#pragma once
// Case-insensitive search for fixed ASCII markers (the needle is given in lower case).
#include <string>

namespace pelmora {

size_t FindNoCase(const std::wstring& text, const std::wstring& lowerNeedle, size_t from = 0);
size_t FindLastNoCase(const std::wstring& text, const std::wstring& lowerNeedle);

}  // namespace pelmora
