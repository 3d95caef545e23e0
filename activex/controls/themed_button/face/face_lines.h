#pragma once
// Lines of the painters given by the pixels they cover (both ends included), the way the face
// tables are written; each is one StrokeLine, so the pixels are those of the platform's line.
// Also the pixels beside the corners that round the painters' frames.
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

// The eight pixels beside the four corners of a width x height face, `inset` pixels in from its
// edges: at inset 0 the two pixels next to each corner pixel along the sides.
inline void PixelsBesideCorners(Canvas& canvas, int32_t width, int32_t height, int32_t inset, Rgb colour) {
    const int32_t outer = inset, inner = 1 + inset;
    const int32_t right = width - 1 - inset, bottom = height - 1 - inset;
    const int32_t points[8][2] = {{outer, inner},      {inner, outer},      {inner, bottom},    {outer, bottom - 1},
                                  {right, bottom - 1}, {right - 1, bottom}, {right - 1, outer}, {right, inner}};
    for (const auto& point : points) canvas.SetPixel(point[0], point[1], colour);
}

}  // namespace pelmora
