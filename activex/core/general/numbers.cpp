/*
 * Converts between text, double and int32_t without consulting the locale. Parsing checks the wide
 * text by hand and copies the accepted characters into a narrow string, which from_chars then has
 * to consume whole. Bad input is reported as nullopt or Overflow.
 */
#include "activex/core/general/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pelmora {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

std::optional<double> ParseAutomationNumber(const std::wstring& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    std::string ascii;  // the number in the C locale's syntax, for from_chars
    // from_chars accepts no leading plus, so that sign is dropped. Blanks after the sign are
    // skipped too: "- 5" reads as -5.
    if (i < n && (text[i] == L'+' || text[i] == L'-')) {
        if (text[i] == L'-') ascii.push_back('-');
        ++i;
        while (i < n && IsBlank(text[i])) ++i;
    }
    size_t digits = 0;
    while (i < n && IsDigit(text[i])) ascii.push_back(static_cast<char>(text[i++])), ++digits;
    if (i < n && text[i] == L'.') {
        ascii.push_back('.');
        ++i;
        while (i < n && IsDigit(text[i])) ascii.push_back(static_cast<char>(text[i++])), ++digits;
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == L'e' || text[i] == L'E')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < n && (text[j] == L'+' || text[j] == L'-')) exponent.push_back(static_cast<char>(text[j++]));
        size_t exponentDigits = 0;
        while (j < n && IsDigit(text[j])) exponent.push_back(static_cast<char>(text[j++])), ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
        ascii += exponent;
        i = j;
    }
    while (i < n && IsBlank(text[i])) ++i;
    if (i != n) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // "1e400" is well formed but too large for a double, and counts as no number.
    if (result.ec == std::errc::result_out_of_range) return std::nullopt;
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

std::wstring FormatNumber(double value) {
    char buffer[64];
    // 15 significant digits, so binary noise (56.699999999999996) prints as people wrote it (56.7).
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    return std::wstring(text.begin(), text.end());
}

IntConversion RoundToInt32(double value, int32_t& out) {
    const double rounded = std::nearbyint(value);
    // The range is checked after rounding and before the cast, which is undefined for values
    // outside int32_t: 2147483647.4 passes, 2147483647.5 rounds up and overflows. On Overflow
    // `out` stays untouched.
    if (!std::isfinite(rounded) || rounded < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return IntConversion::Overflow;
    out = static_cast<int32_t>(rounded);
    return IntConversion::Ok;
}

}  // namespace pelmora
