#pragma once
// The in-memory drawing surface: a W x H block of colours that follows the platform's pixel
// rules (lines without their end point, fills without their right and bottom edge, edges in the
// system colours). The button faces are tested on it, and it is where those rules are written
// down in code.
//
// Text is not rasterised: the surface measures with a fixed cell font (kCellWidth per character,
// twice that for an East Asian wide character, kLineHeight per line, wrapping at spaces and
// between wide characters) and records what it was asked to draw.
#include <cstdint>
#include <string>
#include <vector>

#include "activex/controls/drawing/canvas.h"

namespace pelmora {

class RasterCanvas : public Canvas {
public:
    static constexpr int32_t kCellWidth = 6;
    static constexpr int32_t kLineHeight = 12;

    struct TextCall {
        std::wstring text;
        PixelRect rect;
        uint32_t format = 0;
        Rgb colour = 0;
    };

    // A surface of width x height pixels, all of `background`; negative sizes count as 0.
    RasterCanvas(int32_t width, int32_t height, Rgb background, const SystemColours& system = {});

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

    // The colour at (x, y); the surface must hold the point.
    Rgb At(int32_t x, int32_t y) const;
    Rgb Background() const { return background_; }
    const std::vector<TextCall>& TextCalls() const { return textCalls_; }

private:
    // One ring of an edge: `lightTopLeft` on the top row and left column, then `darkBottomRight`
    // on the bottom row and right column, which so owns the bottom-left and top-right corners.
    void EdgeRing(const PixelRect& rect, Rgb topLeft, Rgb bottomRight);
    std::vector<std::wstring> WrapLines(const std::wstring& text, int32_t widthLimit, bool wrap) const;

    int32_t width_;
    int32_t height_;
    Rgb background_;
    SystemColours system_;
    std::vector<Rgb> pixels_;
    std::vector<TextCall> textCalls_;
};

}  // namespace pelmora
