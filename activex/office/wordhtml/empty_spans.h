#pragma once
// Empty span elements ("<span style='x'></span>") taken out of Word HTML.
#include <string>

namespace pelmora {

// Every empty span removed, also where removing one empties another, as the ignore-case pattern
// `<span[^>]*?></span>` removes them when its passes are repeated until nothing changes; in one
// pass over the text.
std::wstring RemoveEmptySpans(const std::wstring& text);

}  // namespace pelmora
