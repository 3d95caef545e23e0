#pragma once
// Office-only ("mso-") declarations taken out of the style attributes of tags.
#include <string>

namespace pelmora {

// Runs of "mso-" declarations removed from the style attributes quoted with `quote` (' or ") as
// the ignore-case pattern `(<\w+\s+[^>]*?style='[^'>]*?)(mso-[\w\-]+:[^;'>]+;?)+([^'>]*?'[^>]*?>)`
// replaced by `$1$3` (with " in place of ' for the double quote) removes them when repeated until
// a pass changes nothing (each pass takes the first run out of each tag that holds one), in one
// pass over the text.
std::wstring RemoveOfficeDeclarations(std::wstring text, wchar_t quote);

}  // namespace pelmora
