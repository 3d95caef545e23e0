#pragma once
// Sizes as the user reads them: grouped digits and a unit, with the separators of the user's
// locale (the Windows layer reads them; these functions never consult a C locale).
#include <cstdint>
#include <string>

namespace pelmora {

struct NumberSymbols {
    std::wstring thousands = L",";
    std::wstring decimal = L".";
};

// `value` with `decimals` digits after the decimal sign (a half rounds away from zero), the whole
// part grouped by thousands when `grouped`.
std::wstring FormatDecimal(double value, int decimals, const NumberSymbols& symbols, bool grouped);

// The file-information size: below 1024 the grouped count and " bytes"; otherwise the size in
// KB, MB or GB with as many decimals as keep three significant digits, not grouped, the unit
// right after it,
// then " (", the grouped count and " bytes)" ("1.00KB (1,024 bytes)").
std::wstring FormatFileSize(int64_t size, const NumberSymbols& symbols);

// The file list's size column: GB above 1073741824 bytes, MB above 1048576, KB otherwise, each
// with two decimals and grouped digits ("1,024.00 KB").
std::wstring FormatSizeText(int64_t bytes, const NumberSymbols& symbols);

}  // namespace pelmora
