/*
 * Turns boxes, outlines, ramps and frames into Canvas calls and keeps no state between them. Fills
 * pass exclusive right and bottom edges, while outlines and ramps are made of lines that leave out
 * their end point. Where strokes of one routine share pixels the later one wins, so the order of
 * the calls is part of the result.
 */
#include "activex/controls/drawing/primitives.h"

#include "activex/controls/drawing/half_even.h"

namespace pelmora {

void FillBox(Canvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height, Rgb colour) {
    canvas.FillRect({left, top, left + width, top + height}, colour);
}

void StrokeBox(Canvas& canvas, int32_t x, int32_t y, int32_t w, int32_t h, Rgb colour) {
    // The strokes run head to tail: the end point each one leaves out is the start of the next,
    // which closes all four corners.
    canvas.StrokeLine(x, y, x + w, y, colour);
    canvas.StrokeLine(x + w, y, x + w, y + h, colour);
    canvas.StrokeLine(x + w, y + h, x, y + h, colour);
    canvas.StrokeLine(x, y + h, x, y, colour);
}

void DrawEdgeBox(Canvas& canvas, float x, float y, float w, float h, uint32_t borders) {
    // The sums are taken in double, so x + w is not rounded to a float before it is rounded to a
    // pixel.
    canvas.DrawEdge({RoundHalfEven(x), RoundHalfEven(y), RoundHalfEven(static_cast<double>(x) + w),
                     RoundHalfEven(static_cast<double>(y) + h)},
                    borders);
}

void FillVerticalRamp(Canvas& canvas, Rgb start, Rgb end, int32_t x1, int32_t y1, int32_t x2, int32_t count) {
    for (int32_t i = 0; i <= count && count >= 1; ++i)
        canvas.StrokeLine(x1, y1 + i, x2, y1 + i, RampColor(start, end, count, i));
}

void FillHorizontalRamp(Canvas& canvas, Rgb start, Rgb end, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t count = x2 - x1;
    for (int32_t i = 0; i <= count && count >= 1; ++i)
        canvas.StrokeLine(x1 + i, y1, x1 + i, y2, RampColor(start, end, count, i));
}

void DrawEtchedFrame(Canvas& canvas, int32_t x, int32_t y, int32_t w, int32_t h, Rgb shadow, Rgb light, Rgb corner) {
    StrokeBox(canvas, x, y, w - 1, h - 1, shadow);
    StrokeBox(canvas, x + 1, y + 1, w - 1, h - 1, light);
    // Neither outline reaches these two pixels; the pair set to the mean below is where the shadow
    // and light outlines cross.
    canvas.SetPixel(x, y + h, corner);
    canvas.SetPixel(x + w, y, corner);
    const Rgb mean = AverageColors(light, shadow);
    canvas.SetPixel(x + 1, y + h - 1, mean);
    canvas.SetPixel(x + w - 1, y + 1, mean);
}

}  // namespace pelmora
