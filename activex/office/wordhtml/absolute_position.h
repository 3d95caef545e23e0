#pragma once
// Absolute positioning taken out of the style attributes of tags.
#include <string>

namespace pelmora {

// The first "position: absolute" after the first "style=" of each tag removed, matched as the
// ignore-case pattern `<(\w[^>]*?style=[^>]*?)position:\s*?absolute([^>]*?)>` replaced by
// `<$1$2>` matches, in one pass over the text.
std::wstring RemoveAbsolutePositions(std::wstring text);

}  // namespace pelmora
