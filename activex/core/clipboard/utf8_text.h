#pragma once
// UTF-8 bytes to wide text, the same on every platform.
#include <string>

namespace pelmora {

// Each ill-formed sequence (stray continuation byte, overlong form, surrogate, value above
// U+10FFFF, sequence cut short) becomes one U+FFFD; NUL bytes become U+0000 like any other.
// Characters above U+FFFF become surrogate pairs where wchar_t has 16 bits.
std::wstring Utf8ToText(const std::string& bytes);

}  // namespace pelmora
