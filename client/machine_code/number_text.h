#pragma once
// Decimal text of a double in the general form of C's "%.<digits>G" conversion, written by our
// own code: the machine code is built from this text, so it must not depend on the C runtime or
// on the user's locale. The decimal separator is always a point.
#include <string>

namespace pelmora::traydesk {

// `value` rounded to `significantDigits` (1 to 40) significant digits, an exact tie going to the
// even neighbour; plain notation when the decimal exponent X of the rounded value satisfies
// -4 <= X < significantDigits, otherwise the scientific form "d.dddE+XX" (upper-case E, a sign,
// at least two exponent digits). Trailing zeros of the fraction are removed, and the point with
// them when no digit follows it. Infinities and NaN read "INF", "-INF" and "NAN".
std::string GeneralNumberText(double value, int significantDigits);

}  // namespace pelmora::traydesk
