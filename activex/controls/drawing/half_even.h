#pragma once
// The one rounding of the button drawing: to the nearest integer, a half going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Every fractional position or colour channel of the
// button faces, the caption layout and the colour ramps becomes an integer through it, so that
// the faces do not depend on the process's floating-point rounding mode.
#include <cstdint>

namespace pelmora {

int32_t RoundHalfEven(double value);

}  // namespace pelmora
