#pragma once
// White space between a bare tag name and its ">" ("<p >") taken out.
#include <string>

namespace pelmora {

// "<", a name, white space and ">" become "<", the name and ">", as the ignore-case pattern
// `(<\w+)\s+>` replaced by `$1>` does, in one pass over the text.
std::wstring RemoveBlanksBeforeBareTagEnd(std::wstring text);

}  // namespace pelmora
