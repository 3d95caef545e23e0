#pragma once
// The shape of a window cut from its background picture: every pixel whose colour is not the
// mask colour, as rectangles the window layer joins into one region. Each rectangle is a run of
// shape pixels on a row, and equal runs on consecutive rows are one taller rectangle, so a
// picture with a few cut corners gives a handful of rectangles.
#include <cstdint>
#include <functional>
#include <vector>

#include "activex/controls/drawing/canvas.h"
#include "activex/controls/drawing/colour.h"

namespace pelmora {

// `pixelAt(x, y)` gives the picture's colour at column x, row y of a width x height picture.
std::vector<PixelRect> ShapeRectangles(int32_t width, int32_t height, Rgb maskColour,
                                       const std::function<Rgb(int32_t, int32_t)>& pixelAt);

}  // namespace pelmora
