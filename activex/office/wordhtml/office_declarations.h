#pragma once
// Office-only ("mso-") declarations taken out of the style attributes of tags.
#include <string>

namespace pelmora {

// The first run of "mso-" declarations in each tag's first style attribute quoted with `quote`
// (' or ") that holds one removed, matched as the ignore-case pattern
// `(<\w+\s+[^>]*?style='[^'>]*?)(mso-[\w\-]+:[^;'>]+;?)+([^'>]*?'[^>]*?>)` replaced by `$1$3`
// (with " in place of ' for the double quote) matches, in one pass over the text.
std::wstring RemoveOfficeDeclarationsOnce(const std::wstring& text, wchar_t quote);

// RemoveOfficeDeclarationsOnce repeated until a pass changes nothing.
std::wstring RemoveOfficeDeclarations(const std::wstring& text, wchar_t quote);

}  // namespace pelmora
