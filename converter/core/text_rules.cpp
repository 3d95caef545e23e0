/*
 * Matches prefixes and parses leading digits.
 */
#include "converter/core/text_rules.h"

namespace pelmora::converter {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

std::optional<int32_t> LeadingDecimal(const std::wstring& text) {
    int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + (c - L'0');
        // Checking after each digit keeps the 64-bit value far from overflow, however long the
        // text is; "2147483648" already gives nullopt.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

}  // namespace pelmora::converter
