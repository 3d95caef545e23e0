#pragma once
// CSS lengths (page sizes and margins) in points.
#include <string>

namespace pelmora {

// A CSS length in centimetres turned into points ("2cm" -> "56.7"); "pt" lengths lose their unit,
// anything else comes back trimmed.
std::wstring ToPoints(const std::wstring& text);

}  // namespace pelmora
