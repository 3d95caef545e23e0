/*
 * Builds size texts in two styles on top of FormatDecimal, which does all rounding, grouping and
 * placing of separators. The two styles change units at different points, so the same size can
 * appear in KB in one and in MB in the other.
 */
#include "activex/upload_control/file_info/size_text.h"

#include <cmath>

namespace pelmora {

std::wstring FormatDecimal(double value, int decimals, const NumberSymbols& symbols, bool grouped) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const bool negative = value < 0;
    // Whole units of the last decimal, so the digits come from an integer and not from printf.
    const auto units = static_cast<uint64_t>(std::floor(std::fabs(value) * scale + 0.5));
    const auto wholeScale = static_cast<uint64_t>(scale);
    const std::wstring whole = std::to_wstring(units / wholeScale);
    std::wstring text;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes where a multiple of three digits remains: in "1234" before the 2.
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0) text += symbols.thousands;
        text.push_back(whole[i]);
    }
    if (decimals > 0) {
        std::wstring fraction = std::to_wstring(units % wholeScale);
        // Restores leading zeros lost in the integer: 1.05 leaves 5, which must read "05".
        fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), L'0');
        text += symbols.decimal + fraction;
    }
    // A negative value that rounds to zero gets no minus sign: -0.001 shows "0.00".
    return negative && units != 0 ? L"-" + text : text;
}

std::wstring FormatFileSize(int64_t size, const NumberSymbols& symbols) {
    const std::wstring count = FormatDecimal(static_cast<double>(size), 0, symbols, true);
    if (size < 1024) return count + L" bytes";
    // The unit is chosen by whole kilobytes in powers of ten, so MB starts at 1000 KB, not 1024:
    // 1,024,000 bytes show as "0.98MB".
    const int64_t k = size / 1024;
    const double kb = static_cast<double>(size) / 1024;
    const double mb = static_cast<double>(size) / 1048576;
    std::wstring shown;
    if (k < 10)
        shown = FormatDecimal(kb, 2, symbols, false) + L"KB";
    else if (k < 100)
        shown = FormatDecimal(kb, 1, symbols, false) + L"KB";
    else if (k < 1000)
        shown = FormatDecimal(kb, 0, symbols, false) + L"KB";
    else if (k < 10000)
        shown = FormatDecimal(mb, 2, symbols, false) + L"MB";
    else if (k < 100000)
        shown = FormatDecimal(mb, 1, symbols, false) + L"MB";
    else if (k < 1000000)
        shown = FormatDecimal(mb, 0, symbols, false) + L"MB";
    else
        shown = FormatDecimal(mb / 1024, 2, symbols, false) + L"GB";
    return shown + L" (" + count + L" bytes)";
}

std::wstring FormatSizeText(int64_t bytes, const NumberSymbols& symbols) {
    const double value = static_cast<double>(bytes);
    // The limits themselves stay in the smaller unit: exactly 1073741824 bytes give "1,024.00 MB",
    // and one byte more gives "1.00 GB".
    if (bytes > 1073741824) return FormatDecimal(value / 1073741824, 2, symbols, true) + L" GB";
    if (bytes > 1048576) return FormatDecimal(value / 1048576, 2, symbols, true) + L" MB";
    return FormatDecimal(value / 1024, 2, symbols, true) + L" KB";
}

}  // namespace pelmora
