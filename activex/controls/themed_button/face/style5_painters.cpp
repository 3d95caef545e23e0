/*
 * Paints a bordered, shaded button face by laying colours over one another, so later calls win
 * wherever areas meet. The two entry points pick a branch by state: the disabled face is an
 * outline with touched-up corners and returns early, while the others lay vertical ramps first,
 * then the frame and corner pixels. A hot or focused face gets its coloured inner lines last
 * through a shared overlay helper. One entry point works with fixed colours, the other with
 * offsets from a single base colour, and both measure everything from the canvas width and height.
 */
#include "activex/controls/themed_button/face/style5_painters.h"

#include "activex/controls/drawing/primitives.h"
#include "activex/controls/themed_button/face/face_lines.h"

namespace pelmora {

namespace {

// The twelve pixels beside the four corners of the disabled face.
void DisabledCornerPixels(Canvas& canvas, int32_t w, int32_t h, Rgb colour) {
    // Three pixels per corner, forming a small L around the corner pixel itself, which is not in
    // the list. Eight of the twelve lie on the outermost rows and columns, so this has to run
    // after the outline or the outline would cover them.
    const int32_t points[12][2] = {{0, 1},     {1, 1},     {1, 0},     {0, h - 2},     {1, h - 2},     {1, h - 1},
                                   {w - 1, 1}, {w - 2, 1}, {w - 2, 0}, {w - 1, h - 2}, {w - 2, h - 2}, {w - 2, h - 1}};
    for (const auto& p : points) canvas.SetPixel(p[0], p[1], colour);
}

// The frame of states 1 to 3: the four sides, leaving the outermost corner pixels alone.
void FrameSides(Canvas& canvas, int32_t w, int32_t h, Rgb colour) {
    RowLine(canvas, 0, 1, w - 2, colour);
    ColumnLine(canvas, 0, 1, h - 2, colour);
    ColumnLine(canvas, w - 1, 1, h - 2, colour);
    RowLine(canvas, h - 1, 1, w - 2, colour);
}

// Sets the pixel one step diagonally inwards from each corner. The overlay's lines start at column
// 2 and its side ramps at row 2, so a later overlay leaves these four pixels alone.
void InnerCornerPixels(Canvas& canvas, int32_t w, int32_t h, Rgb colour) {
    canvas.SetPixel(1, 1, colour);
    canvas.SetPixel(1, h - 2, colour);
    canvas.SetPixel(w - 2, 1, colour);
    canvas.SetPixel(w - 2, h - 2, colour);
}

// Rows 1, 2, H-3 and H-2 over columns 2..W-3, then the two side ramps of rows 2..H-3 on columns
// 1-2 and W-3..W-2: the orange, blue and highlight overlays share this shape.
struct Overlay {
    Rgb row1, row2, rowHMinus3, rowHMinus2, rampTop, rampBottom;
};

// The flag changes only when row h - 2 is drawn. From five rows up that row is distinct from rows
// 1, 2 and h - 3, so the picture is the same either way; at h = 4 it is row 2 and the later call
// wins.
void DrawOverlay(Canvas& canvas, int32_t w, int32_t h, const Overlay& overlay, bool bottomRowFirst) {
    if (bottomRowFirst) RowLine(canvas, h - 2, 2, w - 3, overlay.rowHMinus2);
    RowLine(canvas, 1, 2, w - 3, overlay.row1);
    RowLine(canvas, 2, 2, w - 3, overlay.row2);
    RowLine(canvas, h - 3, 2, w - 3, overlay.rowHMinus3);
    if (!bottomRowFirst) RowLine(canvas, h - 2, 2, w - 3, overlay.rowHMinus2);
    // The last argument is the distance from the first row to the last, so 2 and h - 5 reach row h
    // - 3. The ramps come after the lines and take over the ends of rows 2 and h - 3, at columns 2
    // and w - 3.
    FillVerticalRamp(canvas, overlay.rampTop, overlay.rampBottom, 1, 2, 3, h - 5);
    FillVerticalRamp(canvas, overlay.rampTop, overlay.rampBottom, w - 3, 2, w - 1, h - 5);
}

}  // namespace

void DrawStyle5(Canvas& canvas, const FaceInputs& in) {
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    canvas.SetBackground(in.system.buttonFace);
    if (in.state == kStateDisabled) {
        canvas.SetBackground(Hex(0xF5F4EA));
        StrokeBox(canvas, 0, 0, w - 1, h - 1, Hex(0xC9C7BA));
        DisabledCornerPixels(canvas, w, h, Hex(0xD8D5C7));
        return;
    }
    if (in.state == kStateNormal || in.state == kStateHot) {
        // Three ramps stacked with a slight overlap, where the later one wins. For h = 23 they
        // cover rows 1 to 5, 4 to 19 and 19 to 22; the last reaches the bottom row, which is why
        // the frame must follow. Two narrow ramps then shade columns w - 3 and w - 2.
        FillVerticalRamp(canvas, Hex(0xFCFCFB), Hex(0xF0F0F0), 1, 1, w - 2, 4);
        FillVerticalRamp(canvas, Hex(0xFAFAF9), Hex(0xF0F0EA), 1, 4, w - 2, h - 8);
        FillVerticalRamp(canvas, Hex(0xEBEBE6), Hex(0xD6D0C5), 1, h - 4, w - 2, 3);
        FillVerticalRamp(canvas, Hex(0xFBFBFA), Hex(0xE4E2DA), w - 3, 3, w - 2, h - 5);
        FillVerticalRamp(canvas, Hex(0xF5F4F2), Hex(0xDBD7CD), w - 2, 3, w - 1, h - 5);
    } else if (in.state == kStatePressed) {
        // Each of the three stacked ramps starts with the colour the one above ended on, so no
        // step shows between them. The two narrow ramps shade columns 1 and 2, on the side
        // opposite the raised face's.
        FillVerticalRamp(canvas, Hex(0xD1CCC1), Hex(0xE4E3DC), 2, 1, w - 1, 4);
        FillVerticalRamp(canvas, Hex(0xE4E3DC), Hex(0xE3E2DB), 2, 4, w - 1, h - 8);
        FillVerticalRamp(canvas, Hex(0xE3E2DB), Hex(0xF2F1EE), 3, h - 4, w - 1, 3);
        FillVerticalRamp(canvas, Hex(0xDAD8CE), Hex(0xE3E2DB), 1, 3, 2, h - 5);
        FillVerticalRamp(canvas, Hex(0xDAD8CE), Hex(0xE3E2DB), 2, 4, 3, h - 7);
    } else {
        // Any other state value keeps the plain system background set at the top.
        return;
    }
    FrameSides(canvas, w, h, Hex(0x003C74));
    InnerCornerPixels(canvas, w, h, Hex(0x486E90));
    PixelsBesideCorners(canvas, w, h, 0, Hex(0x6A8BA2));
    PixelsBesideCorners(canvas, w, h, 1, Hex(0xBFC7CA));
    // Hot is tested first, so a hot button that also has the focus gets the warm lines. A pressed
    // button gets no overlay, whatever its focus.
    if (in.state == kStateHot) {
        DrawOverlay(canvas, w, h,
                    {Hex(0xFFF0CF), Hex(0xFDD889), Hex(0xF8B330), Hex(0xE59710), Hex(0xFDD889), Hex(0xF8B330)}, false);
    } else if (in.state == kStateNormal && (in.displayAsDefault || in.hasFocus)) {
        // The focus shows here whatever showFocus says.
        DrawOverlay(canvas, w, h,
                    {Hex(0xCEE7FF), Hex(0xBCD4F6), Hex(0x89ADE4), Hex(0x6982EE), Hex(0xBCD4F6), Hex(0x89ADE4)}, true);
    }
}

void DrawStyle5Custom(Canvas& canvas, const FaceInputs& in) {
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    const Rgb face = in.backColor;
    // Captures the base colour by value; the offsets below are all measured from it, not from one
    // another.
    auto F = [face](int32_t k) { return OffsetColor(face, k); };
    if (in.state == kStateDisabled) {
        canvas.SetBackground(face);
        StrokeBox(canvas, 0, 0, w - 1, h - 1, F(-64));
        DisabledCornerPixels(canvas, w, h, F(-53));
        return;
    }
    if (in.state == kStateNormal || in.state == kStateHot) {
        canvas.SetBackground(face);
        // Fills the face in one pass, and the row lines further down replace single rows of it
        // near the top and bottom edges. They must stay after the ramps to be seen.
        FillVerticalRamp(canvas, face, F(-15), 1, 1, w - 2, h - 3);
        FillVerticalRamp(canvas, F(21), F(-21), 1, 2, 2, h - 5);
        FillVerticalRamp(canvas, F(-5), F(-32), w - 2, 2, w - 3, h - 5);
        RowLine(canvas, 1, 2, w - 3, F(5));
        RowLine(canvas, 2, 1, w - 2, F(2));
        RowLine(canvas, h - 4, 2, w - 3, F(-16));
        RowLine(canvas, h - 3, 2, w - 3, F(-24));
        RowLine(canvas, h - 2, 2, w - 3, F(-37));
        RowLine(canvas, 0, 2, w - 3, F(-128));
        ColumnLine(canvas, 0, 2, h - 3, F(-128));
        RowLine(canvas, h - 1, 2, w - 3, F(-128));
        ColumnLine(canvas, w - 1, 0, h - 1, F(-128));
        InnerCornerPixels(canvas, w, h, F(-128));
        const int32_t outer[8][2] = {{1, 0},     {w - 2, 0},     {0, 1},     {0, h - 2},
                                     {1, h - 1}, {w - 2, h - 1}, {w - 1, 1}, {w - 1, h - 2}};
        // Has to follow the frame lines: the right side runs the full height and already covers (w
        // - 1, 1) and (w - 1, h - 2), which are softened here.
        for (const auto& p : outer) canvas.SetPixel(p[0], p[1], F(-21));
        // Focus counts here only together with showFocus, and displayAsDefault plays no part. A
        // hot face uses the control's own highlight, a merely focused one the system's.
        if (in.state == kStateHot || (in.hasFocus && in.showFocus)) {
            const Rgb highlight = in.state == kStateHot ? in.highlightColor : in.system.highlight;
            DrawOverlay(canvas, w, h,
                        {OffsetColor(highlight, 85), OffsetColor(highlight, 69), OffsetColor(highlight, 16), highlight,
                         OffsetColor(highlight, 69), OffsetColor(highlight, 16)},
                        false);
        }
        return;
    }
    if (in.state != kStatePressed) return;
    // This branch sets no background, so the ramps, single pixels and frame make up the whole
    // face, and the four outermost corner pixels keep what the canvas held.
    FillVerticalRamp(canvas, F(-37), F(-21), 2, 1, w - 1, 4);
    FillVerticalRamp(canvas, F(-21), F(-5), 2, 4, w - 1, h - 8);
    FillVerticalRamp(canvas, F(-5), F(5), 3, h - 4, w - 1, 3);
    FillVerticalRamp(canvas, F(-32), F(-22), 1, 3, 2, h - 5);
    FillVerticalRamp(canvas, F(-24), F(-15), 2, 4, 3, h - 7);
    // Some of these fill gaps: the ramp on column 1 starts at row 3, leaving (1, 2) open, and the
    // one on column 2 stops at row h - 3, leaving (2, h - 2) open. Others, such as (1, h - 3),
    // recolour a pixel the ramps have covered.
    canvas.SetPixel(1, 2, F(-48));
    canvas.SetPixel(2, 1, F(-48));
    canvas.SetPixel(2, h - 2, F(-5));
    canvas.SetPixel(1, h - 3, F(-16));
    canvas.SetPixel(w - 2, h - 3, F(18));
    canvas.SetPixel(w - 3, h - 2, F(8));
    canvas.SetPixel(w - 3, 1, F(-48));
    canvas.SetPixel(w - 2, 2, F(-37));
    FrameSides(canvas, w, h, F(-128));
    InnerCornerPixels(canvas, w, h, F(-96));
}

}  // namespace pelmora
