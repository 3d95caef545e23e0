#pragma once
// The region selector's hint, by the library's language code ("zh-cn", "zh-tw", anything else
// English) and whether a selection exists: two lines joined by CR LF.
#include <string>

namespace pelmora {

std::wstring SelectorHint(const std::wstring& languageCode, bool selected);

// The size label's caption: width "x" height in decimal digits, as 320x200.
std::wstring SelectionSizeCaption(int width, int height);

}  // namespace pelmora
