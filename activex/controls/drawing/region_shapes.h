#pragma once
// The window shapes of the styled buttons, as data the window layer turns into regions: the two
// notched polygons (alternate fill) and the rounded rectangle. The top corners are cut less deeply
// than the bottom ones.
#include <cstdint>
#include <vector>

namespace pelmora {

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const PixelPoint& a, const PixelPoint& b) { return a.x == b.x && a.y == b.y; }
};

enum class ButtonShape { kRectangle, kNotched, kWideNotched, kRounded };

// The shape of a style: 5 and 7 notched, 8 and 9 wide-notched, 10 rounded, others the rectangle.
ButtonShape ShapeOfStyle(int32_t style);

// Polygon vertices of a notched shape on a W x H window (empty for the other shapes).
std::vector<PixelPoint> NotchedVertices(ButtonShape shape, int32_t width, int32_t height);

// The rounded rectangle: (0, 0) to (W+1, H+1) with an 18 x 18 corner ellipse.
constexpr int32_t kRoundedCornerDiameter = 18;

}  // namespace pelmora
