#pragma once
// Empty span elements ("<span style='x'></span>") taken out of Word HTML.
#include <string>

namespace pelmora {

// Every empty span removed, also where removing one empties another, as the ignore-case pattern
// `<span[^>]*?></span>` removes them when its passes are repeated until nothing changes. Each pass
// is one scan over the text; a pass that finds nothing ends the repetition without a copy.
std::wstring RemoveEmptySpans(std::wstring text);

}  // namespace pelmora
