#pragma once
// Language attributes taken out of tags.
#include <string>

namespace pelmora {

// The first "lang=" attribute of each tag removed with the white space before it, matched as the
// ignore-case pattern `(<\w+[^>]*?)\slang=[\w\-]+([^>]*?>)` replaced by `$1$2` matches, in one pass
// over the text. Only the unquoted value Word writes (letters, digits and hyphens) counts.
std::wstring RemoveLangAttributes(std::wstring text);

}  // namespace pelmora
