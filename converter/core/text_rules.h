#pragma once
// How the converter reads its texts: leading characters decide, numbers are plain decimal.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora::converter {

// Case-sensitive test of the leading characters.
bool StartsWith(const std::wstring& text, const wchar_t* prefix);

// Value of the leading decimal digits (none give 0); nullopt when they exceed INT32_MAX.
std::optional<int32_t> LeadingDecimal(const std::wstring& text);

}  // namespace pelmora::converter
