/*
 * Keeps the surface as one row-by-row vector of colours and draws on it in software. Lines and
 * fills come down to SetPixel, which drops points off the surface; an edge is one or two rings of
 * four lines each. Text takes another path: measuring wraps it and counts cells, while painting
 * adds an entry to a list and leaves the pixels alone. Clearing repaints the pixels but keeps that
 * list.
 */
#include "activex/controls/drawing/raster_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace pelmora {

namespace {

bool IsWide(wchar_t c) { return c >= 0x2E80; }

int32_t TextWidth(const std::wstring& text) {
    int32_t width = 0;
    for (wchar_t c : text) width += IsWide(c) ? 2 * RasterCanvas::kCellWidth : RasterCanvas::kCellWidth;
    return width;
}

}  // namespace

// pixels_ is sized from the clamped width_ and height_, so the class must declare those two before
// it.
RasterCanvas::RasterCanvas(int32_t width, int32_t height, Rgb background, const SystemColours& system)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      background_(background),
      system_(system),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {}

void RasterCanvas::SetPixel(int32_t x, int32_t y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

Rgb RasterCanvas::At(int32_t x, int32_t y) const {
    return pixels_.at(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x));
}

// Bresenham's walk from the first point, stopping before the second. The faces draw only
// horizontal, vertical and 45-degree lines, where every rasteriser sets the same pixels.
void RasterCanvas::StrokeLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour) {
    // The differences are 64-bit because x2 - x1 can overflow 32 bits; dy is held negative, as the
    // error term expects.
    const int64_t dx = std::llabs(static_cast<int64_t>(x2) - x1);
    const int64_t dy = -std::llabs(static_cast<int64_t>(y2) - y1);
    const int32_t sx = x1 < x2 ? 1 : -1;
    const int32_t sy = y1 < y2 ? 1 : -1;
    int64_t error = dx + dy;
    int64_t x = x1;
    int64_t y = y1;
    while (x != x2 || y != y2) {
        // Points off the surface are walked but not set, so a clipped line keeps its course: from
        // -5 to 3 it sets columns 0..2.
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), colour);
        // Both tests use the value from before either step, so one pass can move in x and y: from
        // (0, 0) to (3, 3) it is 0, between dy = -3 and dx = 3, and the walk goes to (1, 1).
        const int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void RasterCanvas::FillRect(const PixelRect& rect, Rgb colour) {
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, width_);
    const int32_t bottom = std::min(rect.bottom, height_);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) SetPixel(x, y, colour);
}

void RasterCanvas::SetBackground(Rgb colour) {
    background_ = colour;
    Clear();
}

void RasterCanvas::Clear() { std::fill(pixels_.begin(), pixels_.end(), background_); }

void RasterCanvas::EdgeRing(const PixelRect& r, Rgb topLeft, Rgb bottomRight) {
    // StrokeLine also runs backwards, so an empty or inverted ring would still leave pixels. The
    // inner ring of an edge two pixels wide is such a case.
    if (r.right <= r.left || r.bottom <= r.top) return;
    StrokeLine(r.left, r.top, r.right, r.top, topLeft);
    StrokeLine(r.left, r.top, r.left, r.bottom, topLeft);
    StrokeLine(r.left, r.bottom - 1, r.right, r.bottom - 1, bottomRight);
    StrokeLine(r.right - 1, r.top, r.right - 1, r.bottom, bottomRight);
}

// The outer line lies on the rectangle's border, the inner one a pixel inside; an edge with only
// one of them has it on the border.
void RasterCanvas::DrawEdge(const PixelRect& rect, uint32_t borders) {
    PixelRect ring = rect;
    if (borders & (kRaisedOuter | kSunkenOuter)) {
        if (borders & kRaisedOuter)
            EdgeRing(ring, system_.buttonLight, system_.darkShadow);
        else
            EdgeRing(ring, system_.buttonShadow, system_.buttonHighlight);
        ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
    }
    if (borders & kRaisedInner)
        EdgeRing(ring, system_.buttonHighlight, system_.buttonShadow);
    else if (borders & kSunkenInner)
        EdgeRing(ring, system_.darkShadow, system_.buttonLight);
}

// Greedy wrapping: a unit is a run of characters other than spaces and wide characters, or one
// wide character; units go on a line while they fit, a unit wider than the line stands alone.
std::vector<std::wstring> RasterCanvas::WrapLines(const std::wstring& text, int32_t widthLimit, bool wrap) const {
    std::vector<std::wstring> lines;
    // Unwrapped text is one line even when empty, whereas wrapping gives no line at all for empty
    // text or spaces alone.
    if (!wrap) {
        lines.push_back(text);
        return lines;
    }
    std::wstring line;
    size_t i = 0;
    while (i < text.size()) {
        // The spaces before a unit count only if it joins the current line; at a break, at the
        // start and at the end of the text they are dropped.
        std::wstring gap;
        while (i < text.size() && text[i] == L' ') gap += text[i++];
        if (i >= text.size()) break;
        size_t end = i + 1;
        if (!IsWide(text[i]))
            while (end < text.size() && text[end] != L' ' && !IsWide(text[end])) ++end;
        const std::wstring unit = text.substr(i, end - i);
        i = end;
        const std::wstring joined = line.empty() ? unit : line + gap + unit;
        // With a limit of 45, "one two" takes 7 cells or 42 and stays together; adding " three"
        // would make 78, so "three" starts the next line.
        if (line.empty() || TextWidth(joined) <= widthLimit) {
            line = joined;
        } else {
            lines.push_back(line);
            line = unit;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

PixelRect RasterCanvas::MeasureText(const std::wstring& text, const PixelRect& rect, uint32_t format) {
    // Only the rectangle's width limits the text. The result keeps its top-left corner and may be
    // larger than it: a 15-letter word in a width of 30 measures 90.
    const auto lines = WrapLines(text, rect.right - rect.left, (format & kTextWordBreak) != 0);
    int32_t width = 0;
    for (const auto& line : lines) width = std::max(width, TextWidth(line));
    const int32_t height = static_cast<int32_t>(lines.size()) * kLineHeight;
    return {rect.left, rect.top, rect.left + width, rect.top + height};
}

void RasterCanvas::PaintText(const std::wstring& text, const PixelRect& rect, uint32_t format, Rgb colour) {
    textCalls_.push_back({text, rect, format, colour});
}

}  // namespace pelmora
