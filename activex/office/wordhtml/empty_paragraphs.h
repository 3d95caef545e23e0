#pragma once
// Empty paragraphs ("<p class=x></p>") kept open with a no-break space.
#include <string>

namespace pelmora {

// "&nbsp;" written between the opening tag of each empty paragraph and its "</p>", as the
// ignore-case pattern `(<p(?=[\s\>])[^>]*?>)(</p>)` replaced by `$1&nbsp;$2` writes it, in one
// pass over the text.
std::wstring FillEmptyParagraphs(std::wstring text);

}  // namespace pelmora
