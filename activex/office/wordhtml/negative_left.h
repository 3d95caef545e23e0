#pragma once
// Negative left margins and offsets in the style attributes of tags set to 0.
#include <string>

namespace pelmora {

// The first negative value of `property` ("margin-left" or "left", given in lower case) after the
// first style attribute of each tag set to 0, matched as the ignore-case pattern
// `(<\w+[^>]*?\sstyle=[^>]*?)PROPERTY:\s*?-[0-9\.]+([^>]*?>)` replaced by `$1PROPERTY:0$2`
// matches, in one pass over the text. The property name is then written as given; any name that
// ends in it counts ("left" also finds "padding-left").
std::wstring SetNegativeLeftToZero(std::wstring text, const std::wstring& property);

}  // namespace pelmora
