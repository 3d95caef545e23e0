#include "activex/controls/themed_button/face/style789_painters.h"

#include "activex/controls/drawing/half_even.h"
#include "activex/controls/drawing/primitives.h"
#include "activex/controls/themed_button/face/face_lines.h"

namespace pelmora {

namespace {

Rgb Off(Rgb c, int32_t k) { return OffsetColor(c, k); }

// Style 7's frame: four sides in `frame`, the inner corner pixels in `frame`, the pixels beside
// the outer corners in `beside`.
void Style7Frame(Canvas& c, int32_t w, int32_t h, Rgb frame, Rgb beside) {
    RowLine(c, 0, 2, w - 3, frame);
    ColumnLine(c, 0, 2, h - 3, frame);
    RowLine(c, h - 1, 2, w - 3, frame);
    ColumnLine(c, w - 1, 0, h - 1, frame);
    c.SetPixel(1, 1, frame);
    c.SetPixel(1, h - 2, frame);
    c.SetPixel(w - 2, 1, frame);
    c.SetPixel(w - 2, h - 2, frame);
    PixelsBesideCorners(c, w, h, 0, beside);
}

}  // namespace

void DrawStyle7(Canvas& c, const FaceInputs& in) {
    const int32_t w = c.Width();
    const int32_t h = c.Height();
    const Rgb b = in.Choose(in.backColor, in.system.buttonFace);
    const Rgb l = in.Choose(in.highlightColor, in.system.highlight);
    switch (in.state) {
        case kStateNormal:
        case kStateHot:
        case kStateDisabled: {
            const Rgb f = Off(b, in.state == kStateNormal ? 8 : in.state == kStateHot ? 24 : 18);
            const int32_t spread = in.state == kStateHot ? 16 : 15;
            c.SetBackground(f);
            FillVerticalRamp(c, Off(f, spread), Off(f, -spread), 1, 1, w - 2, h - 3);
            FillVerticalRamp(c, Off(f, 21), Off(f, -21), 1, 2, 2, h - 5);
            FillVerticalRamp(c, Off(f, -5), Off(f, -32), w - 2, 2, w - 3, h - 5);
            Style7Frame(c, w, h, Off(f, -96), in.state == kStateDisabled ? Off(b, 5) : Off(b, -21));
            if (in.state != kStateHot) {
                RowLine(c, 1, 2, w - 3, Off(b, 21));
                RowLine(c, h - 2, 2, w - 3, Off(b, -37));
            }
            if (in.state == kStateHot || (in.state == kStateNormal && in.hasFocus)) {
                RowLine(c, 1, 2, w - 3, Off(l, 21));
                RowLine(c, 2, 1, w - 2, Off(l, 21));
                RowLine(c, h - 3, 1, w - 2, Off(l, -5));
                RowLine(c, h - 2, 2, w - 3, Off(l, -21));
            }
            break;
        }
        case kStatePressed: {
            const Rgb f = Off(b, -9);
            FillVerticalRamp(c, Off(f, -15), f, 1, 1, w - 2, h - 2);
            FillVerticalRamp(c, Off(f, -21), Off(f, 21), w - 2, 2, w - 3, h - 5);
            FillVerticalRamp(c, Off(f, -32), Off(f, -5), 1, 2, 2, h - 5);
            Style7Frame(c, w, h, Off(f, -96), Off(b, -21));
            RowLine(c, h - 2, 2, w - 3, Off(b, 8));
            RowLine(c, 1, 2, w - 3, Off(b, -21));
            break;
        }
        default:
            break;
    }
}

void DrawStyle8(Canvas& c, const FaceInputs& in) {
    const int32_t w = c.Width();
    const int32_t h = c.Height();
    const Rgb b = in.Choose(in.backColor, in.system.buttonFace);
    const bool pressed = in.state == kStatePressed;
    const Rgb f = in.state == kStateNormal ? b : in.useCustomColors ? in.highlightColor : Off(in.system.buttonFace, 15);
    const Rgb e = !pressed && in.hasFocus ? Off(b, -96) : Off(b, -48);
    const Rgb s = Off(e, 21);
    c.SetBackground(f);
    if (pressed)
        FillVerticalRamp(c, Off(f, -15), Off(f, 15), 2, 2, w - 3, h - 6);
    else
        FillVerticalRamp(c, Off(f, 15), Off(f, -15), 2, 2, w - 3, h - 6);
    const Rgb topLeft = pressed ? f : Off(f, 96);
    const Rgb bottomRight = pressed ? Off(f, 96) : f;
    RowLine(c, 1, 2, w - 4, topLeft);
    ColumnLine(c, 1, 2, h - 4, topLeft);
    RowLine(c, h - 3, 2, w - 3, bottomRight);
    ColumnLine(c, w - 2, 2, h - 4, bottomRight);
    RowLine(c, 0, 2, w - 4, e);
    ColumnLine(c, 0, 2, h - 4, e);
    RowLine(c, h - 2, 2, w - 4, e);
    ColumnLine(c, w - 2, 2, h - 4, e);
    c.SetPixel(1, 1, e);
    c.SetPixel(1, h - 3, e);
    c.SetPixel(w - 3, 1, e);
    c.SetPixel(w - 3, h - 3, e);
    RowLine(c, h - 1, 3, w - 5, s);
    ColumnLine(c, w - 1, 3, h - 5, s);
    c.StrokeLine(w - 4, h - 1, w, h - 5, s);
    c.StrokeLine(w - 3, h - 1, w, h - 4, Off(s, 15));
}

void DrawStyle9(Canvas& c, const FaceInputs& in) {
    const int32_t w = c.Width();
    const int32_t h = c.Height();
    const Rgb b = in.Choose(in.backColor, in.system.buttonFace);
    const Rgb bHighlight = in.Choose(in.highlightColor, in.system.buttonFace);
    Rgb f = Off(b, 15);
    if (in.state == kStateNormal) f = Off(b, -15);
    if (in.state == kStateHot) f = Off(bHighlight, 1);
    if (in.state == kStatePressed) f = Off(bHighlight, 24);
    auto F = [f](int32_t k) { return Off(f, k); };
    // Each half-height expression is rounded by itself: round(H/2-7), round(H/2), ...
    auto half = [h](double minus) { return RoundHalfEven(h / 2.0 - minus); };

    c.SetBackground(f);
    FillVerticalRamp(c, F(32), F(-32), 5, 2, w - 5, h - 6);
    FillVerticalRamp(c, F(128), F(-128), 0, 0, 1, h - 4);
    FillVerticalRamp(c, f, F(-37), 2, 4, 3, half(7));
    FillVerticalRamp(c, f, F(-53), 3, 3, 4, half(7));
    FillVerticalRamp(c, f, F(-37), 4, 2, 5, half(7));
    FillVerticalRamp(c, F(37), F(5), 5, 2, 6, half(4));
    FillVerticalRamp(c, F(-37), F(-32), 2, half(2), 3, half(5));
    FillVerticalRamp(c, F(-53), F(-32), 3, half(3), 4, half(3));
    FillVerticalRamp(c, F(-37), F(-32), 4, half(4), 5, half(1));
    FillVerticalRamp(c, F(5), F(-5), 5, half(4), 6, half(3));
    FillHorizontalRamp(c, F(-53), F(-32), 5, h - 5, 12, h - 6);
    FillHorizontalRamp(c, F(-56), F(-32), 4, h - 6, 7, h - 7);
    FillHorizontalRamp(c, F(-37), F(-32), 3, h - 7, 5, h - 8);
    FillVerticalRamp(c, F(128), F(-128), w - 2, 0, w - 1, h - 4);
    FillVerticalRamp(c, F(128), F(-48), w - 1, 0, w, half(0));
    FillVerticalRamp(c, F(-64), F(-8), w - 1, half(0), w, half(4));
    FillVerticalRamp(c, f, F(-37), w - 4, 4, w - 3, half(5));
    FillVerticalRamp(c, f, F(-48), w - 5, 3, w - 4, half(4));
    FillVerticalRamp(c, f, F(-37), w - 6, 2, w - 5, half(3));
    FillVerticalRamp(c, F(37), F(5), w - 7, 2, w - 6, half(4));
    FillVerticalRamp(c, F(-37), F(-21), w - 4, half(0), w - 3, half(5));
    FillVerticalRamp(c, F(-48), F(-37), w - 5, half(0), w - 4, half(5));
    FillVerticalRamp(c, F(-37), F(-53), w - 6, half(0), w - 5, half(4));
    FillVerticalRamp(c, F(-5), F(-37), w - 7, half(0), w - 6, half(4));
    FillHorizontalRamp(c, F(-32), F(-53), w - 15, h - 4, w - 7, h - 3);
    RowLine(c, 0, 3, w - 4, F(48));
    RowLine(c, 1, 1, w - 2, F(48));
    RowLine(c, 1, 5, w - 6, f);
    FillHorizontalRamp(c, F(32), f, w - 11, 2, w - 4, 3);
    FillHorizontalRamp(c, F(32), f, w - 10, 3, w - 5, 4);
    FillHorizontalRamp(c, F(32), f, w - 9, 4, w - 6, 5);
    c.StrokeLine(6, 3, 7, 3, F(128));
    RowLine(c, h - 1, 3, w - 4, F(-16));
    RowLine(c, h - 2, 2, w - 4, F(-128));
    RowLine(c, h - 3, 7, w - 8, f);
    c.SetPixel(1, h - 3, F(-112));
    c.SetPixel(w - 3, h - 3, F(-112));
    c.StrokeLine(w - 4, h - 1, w - 1, h - 4, F(-21));
}

}  // namespace pelmora
