#pragma once
// Window regions of the capture's windows: a styled button's shape, and a shape given as
// rectangles (a window cut from its background picture). Each returns a new region the caller
// owns until it hands it to SetWindowRgn.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "activex/controls/drawing/canvas.h"
#include "activex/controls/drawing/region_shapes.h"
#include "common/win/owners.h"

namespace pelmora {

// The region of a button of `style` on a width x height window (see ShapeOfStyle).
UniqueRegion MakeButtonRegion(int32_t style, int32_t width, int32_t height);

// The union of the rectangles (an empty region for none). Throws WinError when the system cannot
// make a region.
UniqueRegion MakeRegionFromRectangles(const std::vector<PixelRect>& rectangles);

}  // namespace pelmora
