/*
 * Converts four margins between whole units and the dialog's finer ones, 100 to a millimetre or
 * 1000 to the other unit.
 */
#include "activex/upload_control/dialogs/page_margins.h"

#include <algorithm>
#include <limits>

#include "activex/core/general/numbers.h"

namespace pelmora {
namespace {

int64_t DialogUnitsPer(MarginUnit unit) { return unit == MarginUnit::kMillimetres ? 100 : 1000; }

int32_t ToDialog(int32_t whole, MarginUnit unit) {
    // The product is formed in 64 bits and then clamped: 3000000 times 1000 would overflow 32 bits
    // and becomes 2147483647.
    const int64_t value = int64_t{whole} * DialogUnitsPer(unit);
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The fraction is lost in rounding: 2540 in millimetres is 25.4, gives 25, and goes back to the
// dialog as 2500.
int32_t FromDialog(int32_t dialog, MarginUnit unit) {
    int32_t whole = 0;
    // A quotient of a 32-bit integer always fits: the conversion cannot overflow.
    RoundToInt32(static_cast<double>(dialog) / static_cast<double>(DialogUnitsPer(unit)), whole);
    return whole;
}

}  // namespace

PageMargins MarginsToDialog(const PageMargins& whole, MarginUnit unit) {
    return {ToDialog(whole.left, unit), ToDialog(whole.top, unit), ToDialog(whole.right, unit),
            ToDialog(whole.bottom, unit)};
}

PageMargins MarginsFromDialog(const PageMargins& dialog, MarginUnit unit) {
    return {FromDialog(dialog.left, unit), FromDialog(dialog.top, unit), FromDialog(dialog.right, unit),
            FromDialog(dialog.bottom, unit)};
}

}  // namespace pelmora
