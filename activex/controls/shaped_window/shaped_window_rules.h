#pragma once
// The shaped window's settings and the decisions about them that need no window: whether a press
// on the background drags the window, whether the window takes its picture's shape, and the
// outer size that gives the window a client area of the picture's size.
#include <cstdint>
#include <optional>

#include "activex/controls/drawing/colour.h"
#include "activex/controls/drawing/region_shapes.h"

namespace pelmora {

struct ShapedWindowSettings {
    // 1: the background always drags the window; 2: only while `transparent`; other values never.
    int32_t autoDrag = 2;
    // The window takes the shape of its picture (true) or keeps its rectangle (false).
    bool transparent = true;
    // The picture's colour that is cut away.
    Rgb maskColour = MakeRgb(192, 192, 192);
};

bool BackgroundDrags(const ShapedWindowSettings& settings);

// Whether the window gets a shape from its picture; otherwise any shape it had is removed. A
// second shaped-window piece on one window is disabled (`disabled`), and a window without a
// picture keeps its rectangle.
bool TakesPictureShape(const ShapedWindowSettings& settings, bool disabled, bool hasPicture);

struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const PixelSize& a, const PixelSize& b) {
        return a.width == b.width && a.height == b.height;
    }
};

// The outer size of a window whose client area should become `picture`: the frame around the
// client area (outer minus client) stays as it is.
PixelSize OuterSizeForClient(PixelSize outer, PixelSize client, PixelSize picture);

// Where the window's system menu pops up, in client pixels: nothing (at the pointer) when neither
// position is given, otherwise the given one with a missing coordinate counting as 0.
std::optional<PixelPoint> SystemMenuPlace(std::optional<int32_t> x, std::optional<int32_t> y);

}  // namespace pelmora
