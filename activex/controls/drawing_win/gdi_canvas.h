#pragma once
// The button drawing surface over a device context (the control's own, or a memory one).
//
// Drawing reports nothing: a pen or brush that cannot be made skips that one step, and the face
// goes on, so a repaint under low GDI resources shows what it could draw. Text goes through the
// wide text calls, so a caption shows in its own script on any system code page, and is drawn
// with a transparent background over what is there.
#include <windows.h>

#include "activex/controls/drawing/canvas.h"

namespace pelmora {

class GdiCanvas : public Canvas {
public:
    // `dc` stays the caller's; the surface is width x height pixels from its origin.
    GdiCanvas(HDC dc, int32_t width, int32_t height, Rgb background);

    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    void SetPixel(int32_t x, int32_t y, Rgb colour) override;
    void StrokeLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Rgb colour) override;
    void FillRect(const PixelRect& rect, Rgb colour) override;
    void SetBackground(Rgb colour) override;
    void Clear() override;
    void DrawEdge(const PixelRect& rect, uint32_t borders) override;
    PixelRect MeasureText(const std::wstring& text, const PixelRect& rect, uint32_t format) override;
    void PaintText(const std::wstring& text, const PixelRect& rect, uint32_t format, Rgb colour) override;

    Rgb Background() const { return background_; }

private:
    HDC dc_;
    int32_t width_;
    int32_t height_;
    Rgb background_;
};

}  // namespace pelmora
