/*
 * Paints three button faces whose shades are all offsets from one face colour, which is chosen
 * first from the state and the colour settings. Each painter then works from the inside out: ramps
 * for the body, then edge lines, then corner pixels or diagonals, with later calls covering
 * earlier ones. The first painter ignores unknown states, while the other two have no such exit
 * and paint something for any state value. Nothing is kept between calls; the canvas size and the
 * inputs decide the whole picture.
 */
#include "activex/controls/themed_button/face/style789_painters.h"

#include "activex/controls/drawing/half_even.h"
#include "activex/controls/drawing/primitives.h"
#include "activex/controls/themed_button/face/face_lines.h"

namespace pelmora {

namespace {

Rgb Off(Rgb c, int32_t k) { return OffsetColor(c, k); }

// Style 7's frame: four sides in `frame`, the inner corner pixels in `frame`, the pixels beside
// the outer corners in `beside`.
void Style7Frame(Canvas& canvas, int32_t w, int32_t h, Rgb frame, Rgb beside) {
    RowLine(canvas, 0, 2, w - 3, frame);
    ColumnLine(canvas, 0, 2, h - 3, frame);
    RowLine(canvas, h - 1, 2, w - 3, frame);
    // Unlike the other three sides, this one runs from the first row to the last.
    ColumnLine(canvas, w - 1, 0, h - 1, frame);
    canvas.SetPixel(1, 1, frame);
    canvas.SetPixel(1, h - 2, frame);
    canvas.SetPixel(w - 2, 1, frame);
    canvas.SetPixel(w - 2, h - 2, frame);
    // Comes last because the right side above has already covered the pixels next to its two
    // corners.
    PixelsBesideCorners(canvas, w, h, 0, beside);
}

}  // namespace

void DrawStyle7(Canvas& canvas, const FaceInputs& in) {
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    const Rgb back = in.Choose(in.backColor, in.system.buttonFace);
    const Rgb highlight = in.Choose(in.highlightColor, in.system.highlight);
    switch (in.state) {
        case kStateNormal:
        case kStateHot:
        case kStateDisabled: {
            // Offsets are applied in two steps. A normal face is back plus 8, and its ramp then
            // runs from 15 above that to 15 below; a hot face is back plus 24 with a spread of 16.
            const Rgb face = Off(back, in.state == kStateNormal ? 8 : in.state == kStateHot ? 24 : 18);
            const int32_t spread = in.state == kStateHot ? 16 : 15;
            canvas.SetBackground(face);
            FillVerticalRamp(canvas, Off(face, spread), Off(face, -spread), 1, 1, w - 2, h - 3);
            FillVerticalRamp(canvas, Off(face, 21), Off(face, -21), 1, 2, 2, h - 5);
            FillVerticalRamp(canvas, Off(face, -5), Off(face, -32), w - 2, 2, w - 3, h - 5);
            // The frame is measured from the state's face colour, so it shifts with the state,
            // while the pixels beside the corners are measured from back.
            Style7Frame(canvas, w, h, Off(face, -96), in.state == kStateDisabled ? Off(back, 5) : Off(back, -21));
            // A hot face skips these two lines because the highlight lines below cover the same
            // rows and columns. A normal face with focus draws them and then has them covered.
            if (in.state != kStateHot) {
                RowLine(canvas, 1, 2, w - 3, Off(back, 21));
                RowLine(canvas, h - 2, 2, w - 3, Off(back, -37));
            }
            // Focus shows on a normal face without consulting showFocus, and a disabled face shows
            // none. The lines are lighter than the highlight at the top and darker at the bottom.
            if (in.state == kStateHot || (in.state == kStateNormal && in.hasFocus)) {
                RowLine(canvas, 1, 2, w - 3, Off(highlight, 21));
                RowLine(canvas, 2, 1, w - 2, Off(highlight, 21));
                RowLine(canvas, h - 3, 1, w - 2, Off(highlight, -5));
                RowLine(canvas, h - 2, 2, w - 3, Off(highlight, -21));
            }
            break;
        }
        case kStatePressed: {
            // The main ramp now runs from dark to light, the reverse of the raised face, which
            // makes it look pushed in. It reaches the last row, so the frame has to be drawn after
            // it.
            const Rgb face = Off(back, -9);
            FillVerticalRamp(canvas, Off(face, -15), face, 1, 1, w - 2, h - 2);
            FillVerticalRamp(canvas, Off(face, -21), Off(face, 21), w - 2, 2, w - 3, h - 5);
            FillVerticalRamp(canvas, Off(face, -32), Off(face, -5), 1, 2, 2, h - 5);
            Style7Frame(canvas, w, h, Off(face, -96), Off(back, -21));
            // These two lines are offsets from back, not from the darkened face: the lower one is
            // lighter than back and the upper one darker.
            RowLine(canvas, h - 2, 2, w - 3, Off(back, 8));
            RowLine(canvas, 1, 2, w - 3, Off(back, -21));
            break;
        }
        default:
            break;
    }
}

void DrawStyle8(Canvas& canvas, const FaceInputs& in) {
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    const Rgb back = in.Choose(in.backColor, in.system.buttonFace);
    const bool pressed = in.state == kStatePressed;
    // Only the normal state uses back. Hot, pressed, disabled and any other value take the
    // highlight colour, or a lightened system face when the control does not use its own colours.
    const Rgb face = in.state == kStateNormal ? back
                     : in.useCustomColors     ? in.highlightColor
                                              : Off(in.system.buttonFace, 15);
    // Focus is shown by a darker outline alone, whatever showFocus says, and a pressed button does
    // not show it. The shadow is derived from this edge, so it darkens too.
    const Rgb edge = !pressed && in.hasFocus ? Off(back, -96) : Off(back, -48);
    const Rgb shadow = Off(edge, 21);
    canvas.SetBackground(face);
    if (pressed)
        FillVerticalRamp(canvas, Off(face, -15), Off(face, 15), 2, 2, w - 3, h - 6);
    else
        FillVerticalRamp(canvas, Off(face, 15), Off(face, -15), 2, 2, w - 3, h - 6);
    // Pressing swaps the two bevel colours and, above, turns the ramp round, so the light seems to
    // come from below.
    const Rgb topLeft = pressed ? face : Off(face, 96);
    const Rgb bottomRight = pressed ? Off(face, 96) : face;
    RowLine(canvas, 1, 2, w - 4, topLeft);
    ColumnLine(canvas, 1, 2, h - 4, topLeft);
    RowLine(canvas, h - 3, 2, w - 3, bottomRight);
    ColumnLine(canvas, w - 2, 2, h - 4, bottomRight);
    RowLine(canvas, 0, 2, w - 4, edge);
    ColumnLine(canvas, 0, 2, h - 4, edge);
    RowLine(canvas, h - 2, 2, w - 4, edge);
    ColumnLine(canvas, w - 2, 2, h - 4, edge);
    canvas.SetPixel(1, 1, edge);
    canvas.SetPixel(1, h - 3, edge);
    canvas.SetPixel(w - 3, 1, edge);
    canvas.SetPixel(w - 3, h - 3, edge);
    // The outline stops at row h - 2 and column w - 2, which leaves the last row and column for
    // the shadow. Starting at 3 makes it look shifted down and to the right.
    RowLine(canvas, h - 1, 3, w - 5, shadow);
    ColumnLine(canvas, w - 1, 3, h - 5, shadow);
    // Two parallel diagonals slant off the bottom-right corner. For w = 100 and h = 30 they run
    // from (96, 29) towards (100, 25) and from (97, 29) towards (100, 26), the outer one a little
    // lighter.
    canvas.StrokeLine(w - 4, h - 1, w, h - 5, shadow);
    canvas.StrokeLine(w - 3, h - 1, w, h - 4, Off(shadow, 15));
}

void DrawStyle9(Canvas& canvas, const FaceInputs& in) {
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    const Rgb back = in.Choose(in.backColor, in.system.buttonFace);
    const Rgb bHighlight = in.Choose(in.highlightColor, in.system.buttonFace);
    // The starting value serves the disabled state and any unknown one; the tests below replace it
    // for the other three.
    Rgb face = Off(back, 15);
    if (in.state == kStateNormal) face = Off(back, -15);
    if (in.state == kStateHot) face = Off(bHighlight, 1);
    if (in.state == kStatePressed) face = Off(bHighlight, 24);
    // Copies face at this point, so the state must have settled it before; a later change to face
    // would not reach the shades.
    auto F = [face](int32_t k) { return Off(face, k); };
    // Each half-height expression is rounded by itself: round(H/2-7), round(H/2), ...
    auto half = [h](double minus) { return RoundHalfEven(h / 2.0 - minus); };

    canvas.SetBackground(face);
    FillVerticalRamp(canvas, F(32), F(-32), 5, 2, w - 5, h - 6);
    FillVerticalRamp(canvas, F(128), F(-128), 0, 0, 1, h - 4);
    // Columns 2, 3 and 4 start at rows 4, 3 and 2, stepping round the corner. For h = 40 their
    // upper parts end at rows 17, 16 and 15, and the lower parts below begin at 18, 17 and 16, so
    // the halves meet without a gap.
    FillVerticalRamp(canvas, face, F(-37), 2, 4, 3, half(7));
    FillVerticalRamp(canvas, face, F(-53), 3, 3, 4, half(7));
    FillVerticalRamp(canvas, face, F(-37), 4, 2, 5, half(7));
    FillVerticalRamp(canvas, F(37), F(5), 5, 2, 6, half(4));
    FillVerticalRamp(canvas, F(-37), F(-32), 2, half(2), 3, half(5));
    FillVerticalRamp(canvas, F(-53), F(-32), 3, half(3), 4, half(3));
    FillVerticalRamp(canvas, F(-37), F(-32), 4, half(4), 5, half(1));
    FillVerticalRamp(canvas, F(5), F(-5), 5, half(4), 6, half(3));
    FillHorizontalRamp(canvas, F(-53), F(-32), 5, h - 5, 12, h - 6);
    FillHorizontalRamp(canvas, F(-56), F(-32), 4, h - 6, 7, h - 7);
    FillHorizontalRamp(canvas, F(-37), F(-32), 3, h - 7, 5, h - 8);
    FillVerticalRamp(canvas, F(128), F(-128), w - 2, 0, w - 1, h - 4);
    FillVerticalRamp(canvas, F(128), F(-48), w - 1, 0, w, half(0));
    FillVerticalRamp(canvas, F(-64), F(-8), w - 1, half(0), w, half(4));
    // On this side the break is level: for h = 40 the upper parts of columns w - 4, w - 5 and w -
    // 6 all end at row 19, and the lower parts start at row 20.
    FillVerticalRamp(canvas, face, F(-37), w - 4, 4, w - 3, half(5));
    FillVerticalRamp(canvas, face, F(-48), w - 5, 3, w - 4, half(4));
    FillVerticalRamp(canvas, face, F(-37), w - 6, 2, w - 5, half(3));
    FillVerticalRamp(canvas, F(37), F(5), w - 7, 2, w - 6, half(4));
    FillVerticalRamp(canvas, F(-37), F(-21), w - 4, half(0), w - 3, half(5));
    FillVerticalRamp(canvas, F(-48), F(-37), w - 5, half(0), w - 4, half(5));
    FillVerticalRamp(canvas, F(-37), F(-53), w - 6, half(0), w - 5, half(4));
    FillVerticalRamp(canvas, F(-5), F(-37), w - 7, half(0), w - 6, half(4));
    FillHorizontalRamp(canvas, F(-32), F(-53), w - 15, h - 4, w - 7, h - 3);
    RowLine(canvas, 0, 3, w - 4, F(48));
    RowLine(canvas, 1, 1, w - 2, F(48));
    // Covers the middle of the light line just drawn on row 1, so that only four light pixels
    // remain at each end.
    RowLine(canvas, 1, 5, w - 6, face);
    // The three ramps narrow by one column at each end per row, spanning 7, 5 and 3 columns, and
    // form a wedge in the top-right corner.
    FillHorizontalRamp(canvas, F(32), face, w - 11, 2, w - 4, 3);
    FillHorizontalRamp(canvas, F(32), face, w - 10, 3, w - 5, 4);
    FillHorizontalRamp(canvas, F(32), face, w - 9, 4, w - 6, 5);
    canvas.StrokeLine(6, 3, 7, 3, F(128));
    RowLine(canvas, h - 1, 3, w - 4, F(-16));
    RowLine(canvas, h - 2, 2, w - 4, F(-128));
    RowLine(canvas, h - 3, 7, w - 8, face);
    canvas.SetPixel(1, h - 3, F(-112));
    canvas.SetPixel(w - 3, h - 3, F(-112));
    // Drawn last, since its start (w - 4, h - 1) is also the last pixel of the bottom line.
    canvas.StrokeLine(w - 4, h - 1, w - 1, h - 4, F(-21));
}

}  // namespace pelmora
