#pragma once
// Empty inline elements ("<b></b>", "<span class=x></span>", "<a name=x></a>") taken out.
#include <string>

namespace pelmora {

// Every empty span, font, b, strong, u, underline, i and a element removed, also where removing one
// empties another, as the ignore-case pattern
// `<(span|font|b|strong|u|underline|i|a)(?=[\s\>])[^>]*?></\1>` removes them when its passes are
// repeated until nothing changes. Each pass is one scan over the text; a pass that finds nothing
// ends the repetition without a copy.
std::wstring RemoveEmptyInlineElements(std::wstring text);

}  // namespace pelmora
