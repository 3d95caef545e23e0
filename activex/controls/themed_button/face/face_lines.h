#pragma once
// Lines of the painters given by the pixels they cover (both ends included), the way the face
// tables are written; each is one StrokeLine, so the pixels are those of the platform's line.
#include <cstdint>

#include "activex/controls/drawing/canvas.h"

namespace pelmora {

// Row y, columns x1..x2.
inline void RowLine(Canvas& canvas, int32_t y, int32_t x1, int32_t x2, Rgb colour) {
    canvas.StrokeLine(x1, y, x2 + 1, y, colour);
}

// Column x, rows y1..y2.
inline void ColumnLine(Canvas& canvas, int32_t x, int32_t y1, int32_t y2, Rgb colour) {
    canvas.StrokeLine(x, y1, x, y2 + 1, colour);
}

}  // namespace pelmora
