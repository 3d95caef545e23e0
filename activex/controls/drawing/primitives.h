#pragma once
// The small drawing routines every button face is made of, over any Canvas.
#include <cstdint>

#include "activex/controls/drawing/canvas.h"

namespace pelmora {

// Fills columns left..left+width-1 and rows top..top+height-1.
void FillBox(Canvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height, Rgb colour);

// The closed outline through (x, y), (x+w, y), (x+w, y+h), (x, y+h): columns x..x+w and rows
// y..y+h, all four corners set. At (0, 0) with W-1 by H-1 it is the outermost ring.
void StrokeBox(Canvas& canvas, int32_t x, int32_t y, int32_t w, int32_t h, Rgb colour);

// The three-dimensional edge on round(x), round(y), round(x+w), round(y+h).
void DrawEdgeBox(Canvas& canvas, float x, float y, float w, float h, uint32_t borders);

// count+1 horizontal lines from (x1, y1+i) to (x2, y1+i), i = 0..count, coloured from `start`
// (top) to `end` (bottom) by RampColor. Nothing when count < 1. The columns follow the line rule:
// x1..x2-1 when x2 > x1, x2+1..x1 when x2 < x1.
void FillVerticalRamp(Canvas& canvas, Rgb start, Rgb end, int32_t x1, int32_t y1, int32_t x2, int32_t count);

// x2-x1+1 vertical lines from (x1+i, y1) to (x1+i, y2), coloured from `start` (left) to `end`
// (right). Nothing when x2-x1 < 1.
void FillHorizontalRamp(Canvas& canvas, Rgb start, Rgb end, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Two outlines a pixel apart (shadow, then light) with the corners mended: (x, y+h) and (x+w, y)
// in `corner`, (x+1, y+h-1) and (x+w-1, y+1) in the mean of light and shadow.
void DrawEtchedFrame(Canvas& canvas, int32_t x, int32_t y, int32_t w, int32_t h, Rgb shadow, Rgb light, Rgb corner);

}  // namespace pelmora
