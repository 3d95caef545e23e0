#pragma once
// Option strings of the page's calls, such as "mode:html;api:0".
#include <string>

namespace pelmora {

// Value of `key` in an option text such as "mode:html;api:0". Keys compare without case,
// values are trimmed of spaces, a piece with more than one key/value delimiter is ignored,
// and the first matching piece wins.
std::wstring GetOption(const std::wstring& text, const std::wstring& key, const std::wstring& defaultValue,
                       const std::wstring& pairDelimiter = L";", const std::wstring& keyValueDelimiter = L":");

}  // namespace pelmora
