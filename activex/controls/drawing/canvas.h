#pragma once
// The drawing surface of a button face: the few operations the painters need, in pixels of the
// surface (column 0 left, row 0 top). Two back ends: an in-memory raster (tests, and the pixel
// rules written down in code) and the platform's device context (the window layer).
#include <cstdint>
#include <string>

#include "activex/controls/drawing/colour.h"

namespace pelmora {

// left, top, right, bottom; a fill covers columns left..right-1 and rows top..bottom-1.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const PixelRect& a, const PixelRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// Three-dimensional edges, with the platform's values: an edge is made of an outer and an inner
// line, each raised or sunken; a "thin" edge has one of them only.
enum EdgeBorder : uint32_t {
    kRaisedOuter = 0x1,
    kSunkenOuter = 0x2,
    kRaisedInner = 0x4,
    kSunkenInner = 0x8,
    kEdgeRaised = kRaisedOuter | kRaisedInner,
    kEdgeSunken = kSunkenOuter | kSunkenInner,
};

// Text-format flags of the caption, with the platform's values.
enum TextFormat : uint32_t {
    kTextCenter = 0x1,
    kTextRight = 0x2,
    kTextVCenter = 0x4,
    kTextBottom = 0x8,
    kTextWordBreak = 0x10,
    kTextCalcRect = 0x400,
    kTextRtlReading = 0x20000,
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;

    // One pixel; outside the surface nothing happens.
    virtual void SetPixel(int32_t x, int32_t y, Rgb colour) = 0;
    // A one-pixel solid line from the first point up to but excluding the second.
    virtual void StrokeLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour) = 0;
    // Columns left..right-1, rows top..bottom-1; nothing when right <= left or bottom <= top.
    virtual void FillRect(const PixelRect& rect, Rgb colour) = 0;
    // Makes `colour` the colour of later clears and fills the whole surface with it.
    virtual void SetBackground(Rgb colour) = 0;
    // Fills the whole surface with the background colour.
    virtual void Clear() = 0;
    // The platform's three-dimensional edge on all four sides of `rect` (EdgeBorder flags).
    virtual void DrawEdge(const PixelRect& rect, uint32_t borders) = 0;
    // Measures `text` wrapped at word boundaries to the width of `rect` (when kTextWordBreak is in
    // `format`): the result keeps left and top, its right and bottom give the text's extent.
    virtual PixelRect MeasureText(const std::wstring& text, const PixelRect& rect, uint32_t format) = 0;
    // Draws `text` in `rect` with the TextFormat flags, in the surface's current font.
    virtual void PaintText(const std::wstring& text, const PixelRect& rect, uint32_t format, Rgb colour) = 0;
};

}  // namespace pelmora
