/*
 * Picks a window shape by style number and lists the notched outlines clockwise from the left
 * edge, with fixed cuts whatever the window's size.
 */
#include "activex/controls/drawing/region_shapes.h"

namespace pelmora {

ButtonShape ShapeOfStyle(int32_t style) {
    switch (style) {
        case 5:
        case 7:
            return ButtonShape::kNotched;
        case 8:
        case 9:
            return ButtonShape::kWideNotched;
        case 10:
            return ButtonShape::kRounded;
        default:
            return ButtonShape::kRectangle;
    }
}

std::vector<PixelPoint> NotchedVertices(ButtonShape shape, int32_t w, int32_t h) {
    // At 97 x 28 the top-right cut runs from (96, 0) to (97, 1), the bottom-right one from (97,
    // 26) to (95, 28).
    if (shape == ButtonShape::kNotched)
        return {{0, 1}, {1, 0}, {w - 1, 0}, {w, 1}, {w, h - 2}, {w - 2, h}, {2, h}, {0, h - 2}};
    if (shape == ButtonShape::kWideNotched)
        return {{0, 2}, {2, 0}, {w - 3, 0}, {w, 3}, {w, h - 3}, {w - 3, h}, {4, h}, {0, h - 4}};
    return {};
}

}  // namespace pelmora
