#pragma once
// Faces against expectations: a case names a style, a state and a surface size, and lists pixels
// with the colour each must have. Positions near the right and bottom edge are written from the
// edge (FromRight(3) is column W-3), so one table serves the even and the odd height.
#include <functional>
#include <string>
#include <vector>

#include "activex/controls/drawing/raster_canvas.h"
#include "activex/controls/themed_button/face/button_repaint.h"
#include "activex/controls/themed_button/face/face_inputs.h"

namespace pelmora::testing {

// A coordinate: `offset` from the left/top edge, or from the right/bottom one when `fromEnd`.
struct Coordinate {
    int32_t offset;
    bool fromEnd;
    Coordinate(int32_t value) : offset(value), fromEnd(false) {}  // NOLINT: plain numbers read as from the start
    Coordinate(int32_t value, bool end) : offset(value), fromEnd(end) {}
    int32_t Resolve(int32_t size) const { return fromEnd ? size - offset : offset; }
};
inline Coordinate FromEnd(int32_t k) { return {k, true}; }

struct Probe {
    Coordinate x;
    Coordinate y;
    Rgb colour;
};

// The colour a fresh surface starts with, which the painters that do not set the background
// leave in the corners.
constexpr Rgb kUntouched = 0x123456;

struct FaceCase {
    std::string name;
    FaceInputs inputs;
    std::vector<Probe> probes;
};

// Paints each case on surfaces of 97 x 28 and 97 x 27 and checks every probe; the message names
// the case, the size and the pixel.
void ExpectFaces(const std::vector<FaceCase>& cases);

// The inputs of a style and state with the test's system colours.
FaceInputs Inputs(int32_t style, int32_t state);

}  // namespace pelmora::testing
