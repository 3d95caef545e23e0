#pragma once
// The host's pointer shape codes of the `MousePointer` property and the system cursors they show.
#include <cstdint>
#include <optional>

namespace pelmora {

// The system cursor (its numeric resource id, as IDC_ARROW = 32512) for a pointer shape code: 1 arrow,
// 2 cross, 3 I-beam, 4 icon, 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up
// arrow, 11 hourglass, 12 no drop, 13 arrow and hourglass, 14 arrow and question mark, 15 size all.
// Nothing for 0 (the window's own cursor), 99 (a custom picture the button does not hold) and
// unknown codes.
std::optional<uint16_t> SystemCursorOfPointerShape(int16_t code);

}  // namespace pelmora
