/*
 * Splits a value into its floor and fraction and compares the fraction with a half, so the
 * process's rounding mode has no say.
 */
#include "activex/controls/drawing/half_even.h"

#include <cmath>
#include <limits>

namespace pelmora {

int32_t RoundHalfEven(double value) {
    // NaN and out-of-range values must leave before the final cast, which is undefined for them.
    if (std::isnan(value)) return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    if (value <= kLowest) return std::numeric_limits<int32_t>::min();
    if (value >= kHighest) return std::numeric_limits<int32_t>::max();
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double result = floor;
    if (fraction > 0.5) {
        result = floor + 1;
    } else if (fraction == 0.5) {
        // The floor's parity settles a tie: 27.5 has the odd floor 27 and gives 28, -2.5 has -3
        // and gives -2.
        result = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    }
    return static_cast<int32_t>(result);
}

}  // namespace pelmora
