/*
 * Builds zero-padded decimal text, with the field width taken as the wider of the requested one
 * and the digit count of a positive maximum.
 */
#include "activex/core/general/padded_number.h"

namespace pelmora {

std::wstring PadNumber(int32_t number, int32_t width, int32_t maximum) {
    int64_t fieldWidth = width < 0 ? 0 : width;
    if (maximum > 0) {
        const int64_t maximumDigits = static_cast<int64_t>(std::to_wstring(maximum).size());
        if (maximumDigits > fieldWidth) fieldWidth = maximumDigits;
    }
    const bool negative = number < 0;
    // Widened to 64 bits first, because -2147483648 has no positive int32_t counterpart.
    std::wstring digits = std::to_wstring(negative ? -static_cast<int64_t>(number) : static_cast<int64_t>(number));
    if (static_cast<int64_t>(digits.size()) < fieldWidth)
        digits.insert(0, static_cast<size_t>(fieldWidth) - digits.size(), L'0');
    // The sign goes on after padding and takes no digit's place: -7 at width 3 becomes "-007".
    if (negative) digits.insert(0, 1, L'-');
    return digits;
}

}  // namespace pelmora
