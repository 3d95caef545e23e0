#pragma once
// Page margins between the caller's whole units and the page-setup dialog's finer ones.
#include <cstdint>

namespace pelmora {

// Millimetres go to the dialog as hundredths of a millimetre, inches as thousandths of an inch.
enum class MarginUnit { kInches, kMillimetres };

struct PageMargins {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const PageMargins& a, const PageMargins& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// Whole `unit`s as the dialog's units; values beyond the 32-bit range stop at its ends.
PageMargins MarginsToDialog(const PageMargins& whole, MarginUnit unit);
// The dialog's units as the nearest whole `unit`s, a half going to the even neighbour.
PageMargins MarginsFromDialog(const PageMargins& dialog, MarginUnit unit);

}  // namespace pelmora
