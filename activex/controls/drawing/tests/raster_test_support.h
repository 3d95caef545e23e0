#pragma once
// Reading a RasterCanvas back in tests: which pixels hold a colour.
#include <set>
#include <utility>

#include "activex/controls/drawing/raster_canvas.h"

namespace pelmora::testing {

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

inline PixelSet PixelsOf(const RasterCanvas& canvas, Rgb colour) {
    PixelSet set;
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, y) == colour) set.insert({x, y});
    return set;
}

// Columns x1..x2 (inclusive) of row y.
inline PixelSet Row(int32_t y, int32_t x1, int32_t x2) {
    PixelSet set;
    for (int32_t x = x1; x <= x2; ++x) set.insert({x, y});
    return set;
}

// Rows y1..y2 (inclusive) of column x.
inline PixelSet Column(int32_t x, int32_t y1, int32_t y2) {
    PixelSet set;
    for (int32_t y = y1; y <= y2; ++y) set.insert({x, y});
    return set;
}

inline PixelSet Union(std::initializer_list<PixelSet> parts) {
    PixelSet set;
    for (const auto& part : parts) set.insert(part.begin(), part.end());
    return set;
}

}  // namespace pelmora::testing
