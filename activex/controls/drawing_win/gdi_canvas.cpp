#include "activex/controls/drawing_win/gdi_canvas.h"

#include "common/win/owners.h"

namespace pelmora {

GdiCanvas::GdiCanvas(HDC dc, int32_t width, int32_t height, Rgb background)
    : dc_(dc), width_(width), height_(height), background_(background) {}

void GdiCanvas::SetPixel(int32_t x, int32_t y, Rgb colour) {
    SetPixelV(dc_, x, y, colour);  // a pixel outside the clip fails by design: nothing to do
}

void GdiCanvas::StrokeLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour) {
    UniquePen pen(CreatePen(PS_SOLID, 1, colour));
    if (!pen) return;
    SelectedObject selected(dc_, pen.get());
    if (!selected) return;
    if (!MoveToEx(dc_, x1, y1, nullptr)) return;
    LineTo(dc_, x2, y2);  // the line rule leaves the end point out; a failure leaves the face as it is
}

// A rectangle whose right or bottom lies before its left or top draws nothing, as on the memory
// surface; the system would fill it turned round (style 10's centre on a very small button).
void GdiCanvas::FillRect(const PixelRect& rect, Rgb colour) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    UniqueBrush brush(CreateSolidBrush(colour));
    if (!brush) return;
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ::FillRect(dc_, &r, brush.get());  // an empty or clipped rectangle draws nothing, which is right
}

void GdiCanvas::SetBackground(Rgb colour) {
    background_ = colour;
    Clear();
}

void GdiCanvas::Clear() { FillRect({0, 0, width_, height_}, background_); }

void GdiCanvas::DrawEdge(const PixelRect& rect, uint32_t borders) {
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ::DrawEdge(dc_, &r, borders, BF_RECT);  // nothing to mend when it fails: the face stays flat
}

PixelRect GdiCanvas::MeasureText(const std::wstring& text, const PixelRect& rect, uint32_t format) {
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    if (!::DrawTextW(dc_, text.c_str(), -1, &r, format | DT_CALCRECT))
        return {rect.left, rect.top, rect.left, rect.top};
    return {r.left, r.top, r.right, r.bottom};
}

void GdiCanvas::PaintText(const std::wstring& text, const PixelRect& rect, uint32_t format, Rgb colour) {
    const COLORREF previous = SetTextColor(dc_, colour);
    // The text stands on the face: without this the glyphs come in boxes of the context's
    // background colour (white).
    const int previousMode = SetBkMode(dc_, TRANSPARENT);
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ::DrawTextW(dc_, text.c_str(), -1, &r, format);  // a caption that cannot be drawn leaves the face
    if (previousMode) SetBkMode(dc_, previousMode);
    if (previous != CLR_INVALID) SetTextColor(dc_, previous);
}

}  // namespace pelmora
