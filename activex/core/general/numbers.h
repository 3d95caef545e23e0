#pragma once
// Locale-free number parsing and printing: "." is always the decimal separator.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

// The value of a text that is a number by the automation rules: optional blanks around it,
// an optional sign, digits with an optional decimal point and an optional exponent.
std::optional<double> ParseAutomationNumber(const std::wstring& text);

// Shortest decimal text of `value` with at most 15 significant digits ("56.7", "2", "1e+20").
std::wstring FormatNumber(double value);

// Result of converting a number to a 32-bit integer, halves to the even neighbour.
enum class IntConversion { Ok, Overflow };
IntConversion RoundToInt32(double value, int32_t& out);

}  // namespace pelmora
