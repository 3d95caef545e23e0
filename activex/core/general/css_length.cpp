/*
 * Reads the last two characters of a trimmed length as its unit and the rest as the number to
 * convert.
 */
#include "activex/core/general/css_length.h"

#include <optional>

#include "activex/core/general/numbers.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {

std::wstring ToPoints(const std::wstring& text) {
    const std::wstring trimmed = TrimSpaces(text);
    if (trimmed.size() < 3) return trimmed;
    const std::wstring unit = ToLowerText(trimmed.substr(trimmed.size() - 2));
    const std::wstring number = trimmed.substr(0, trimmed.size() - 2);
    if (unit == L"cm") {
        const std::optional<double> value = ParseAutomationNumber(number);
        // A "cm" length with an unreadable number gives "", not the original text.
        return value ? FormatNumber(*value * 28.35) : L"";
    }
    if (unit == L"pt") return number;
    return trimmed;
}

}  // namespace pelmora
