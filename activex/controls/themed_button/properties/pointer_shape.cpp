#include "activex/controls/themed_button/properties/pointer_shape.h"

namespace pelmora {

std::optional<uint16_t> SystemCursorOfPointerShape(int16_t code) {
    // The icon and size shapes have no cursors of their own on current systems: the arrow and the
    // four-headed arrow stand in for them.
    static constexpr uint16_t kCursors[] = {
        32512,  // 1 arrow
        32515,  // 2 cross
        32513,  // 3 I-beam
        32512,  // 4 icon
        32646,  // 5 size
        32643,  // 6 size NE-SW
        32645,  // 7 size N-S
        32642,  // 8 size NW-SE
        32644,  // 9 size W-E
        32516,  // 10 up arrow
        32514,  // 11 hourglass
        32648,  // 12 no drop
        32650,  // 13 arrow and hourglass
        32651,  // 14 arrow and question mark
        32646,  // 15 size all
    };
    if (code < 1 || code > 15) return std::nullopt;
    return kCursors[code - 1];
}

}  // namespace pelmora
