#include "activex/controls/themed_button/face/style10_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "activex/controls/drawing/half_even.h"
#include "activex/controls/drawing/primitives.h"

namespace pelmora {

namespace {

// A run of a block's row that the block draws: columns from..to counted from the block's outer
// edge (0 is column 0 for the left blocks and column W-1 for the right ones).
struct Run {
    int32_t from;
    int32_t to;
};
using RowRuns = std::vector<Run>;

// Top blocks, rows 0..10 (the same in all looks); the right block is the left one's mirror
// shifted by one column, as its seam is column W-17 (16 from the edge).
const RowRuns kTopLeftRows[11] = {{{6, 17}}, {{5, 17}}, {{3, 17}}, {{3, 17}}, {{2, 17}}, {{1, 17}},
                                  {{1, 17}}, {{1, 17}}, {{0, 17}}, {{0, 17}}, {{0, 17}}};
const RowRuns kTopRightRows[11] = {{{7, 16}}, {{5, 16}}, {{4, 16}}, {{3, 16}}, {{2, 16}}, {{1, 16}},
                                   {{1, 16}}, {{1, 16}}, {{0, 16}}, {{0, 16}}, {{0, 16}}};

// Bottom blocks, listed from the bottom row H-1 upwards.
const RowRuns kBottomLeftNormal[10] = {
    {{5, 17}}, {{3, 17}}, {{2, 17}}, {{2, 17}}, {{1, 8}, {10, 17}}, {{1, 10}, {12, 12}, {14, 14}, {16, 16}},
    {{0, 17}}, {{0, 17}}, {{0, 17}}, {{0, 17}}};
const RowRuns kBottomLeftRaised[12] = {{{5, 17}}, {{3, 17}}, {{2, 17}}, {{2, 17}}, {{1, 17}}, {{1, 17}},
                                       {{0, 17}}, {{0, 17}}, {{0, 17}}, {{0, 17}}, {{0, 17}}, {{0, 17}}};
const RowRuns kBottomRightNormal[10] = {{{5, 16}},
                                        {{4, 16}},
                                        {{3, 16}},
                                        {{2, 11}, {13, 16}},
                                        {{1, 8}, {10, 10}, {12, 16}},
                                        {{1, 8}, {10, 11}, {15, 15}},
                                        {{1, 16}},
                                        {{0, 16}},
                                        {{0, 16}},
                                        {{0, 16}}};
const RowRuns kBottomRightRaised[12] = {{{5, 16}}, {{4, 16}}, {{3, 16}}, {{2, 16}}, {{1, 16}}, {{1, 16}},
                                        {{1, 16}}, {{0, 16}}, {{0, 16}}, {{0, 16}}, {{0, 16}}, {{0, 16}}};

// The shadow under the outline along the last row, the same in every look.
const uint32_t kBottomLeftLastRow[13] = {0xFCFCFC, 0xF5F5F5, 0xEBEBEB, 0xE1E1E1, 0xD6D6D6, 0xCECECE, 0xC9C9C9,
                                         0xC7C7C7, 0xC7C7C7, 0xC6C6C6, 0xC6C6C6, 0xC5C5C5, 0xC5C5C5};  // columns 5..17
const uint32_t kBottomRightLastRow[12] = {0xC5C5C5, 0xC5C5C5, 0xC6C6C6, 0xC6C6C6, 0xC6C6C6, 0xC9C9C9,
                                          0xCECECE, 0xD7D7D7, 0xE1E1E1, 0xECECEC, 0xF6F6F6, 0xFDFDFD};  // W-17..W-6

bool InRuns(const RowRuns& runs, int32_t fromEdge) {
    for (const Run& run : runs)
        if (fromEdge >= run.from && fromEdge <= run.to) return true;
    return false;
}

// The outline's curve round each corner: a quarter ellipse that leaves the side's outline column
// (2 from the side edge) and meets the top's outline row (0) or the bottom's (1 from the bottom
// edge). Its size follows the blocks' rounded edge: lower at the bottom, whose blocks end in the
// shadow row, and one column wider on the right, whose blocks begin their curve one column further
// in (as their first and last rows show).
constexpr double kTopCurveHeight = 8.0;
constexpr double kBottomCurveHeight = 6.0;
constexpr double kRightCurveWidening = 1.0;
constexpr double kSideOutline = 2.0;  // columns from the side edge
// How far from the curve's centre line a pixel still takes some of the outline colour: the
// outline so shows a dark pixel in every row and column round the curve, with softer ones beside
// it.
constexpr double kOutlineReach = 1.4;

Rgb Mix(Rgb from, Rgb to, double amount) {
    const auto channel = [&](uint32_t a, uint32_t b) {
        return static_cast<uint32_t>(RoundHalfEven(a + (static_cast<double>(b) - a) * amount));
    };
    return MakeRgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
                   channel(BlueOf(from), BlueOf(to)));
}

// `inner` (the band colour the pixel continues) with the outline drawn round the corner over it:
// on the curve the outline colour, turning from the side's outline to the top's (bottom's) along
// it; outside it, towards the corner, the outline shading into the light edge colour; further in,
// the band's own colour.
Rgb WithCurvedOutline(const Style10Skin& skin, bool left, bool top, int32_t fromSide, int32_t fromEdge, Rgb inner) {
    const double height = top ? kTopCurveHeight : kBottomCurveHeight;
    const double width = height + (left ? 0.0 : kRightCurveWidening);
    const double alongSide = kSideOutline + width - fromSide;        // from the curve's centre, towards the side edge
    const double alongEdge = (top ? 0.0 : 1.0) + height - fromEdge;  // ... and towards the top or bottom edge
    if (alongSide <= 0 || alongEdge <= 0) return inner;              // the straight outlines: the bands draw them
    // The distance from the curve, to first order: the ellipse's equation over its gradient's
    // length; above 0 towards the corner.
    const double u = alongSide / width, v = alongEdge / height;
    const double outside = (u * u + v * v - 1) / (2 * std::hypot(u / width, v / height));
    const double angle = std::atan2(v, u) / (std::acos(-1.0) / 2);  // 0 at the side, 1 at the edge
    const Rgb sideOutline = left ? skin.left[2] : skin.right[14];
    const Rgb edgeOutline = top ? skin.top[0] : skin.bottom[9];
    const Rgb outline = Mix(sideOutline, edgeOutline, angle);
    const double cover = std::clamp(kOutlineReach - std::abs(outside), 0.0, 1.0);
    const Rgb lightEdge = left ? skin.left[0] : skin.right[16];
    return Mix(outside > 0 ? lightEdge : inner, outline, cover);
}

bool IsLeft(Style10Block block) { return block == Style10Block::kTopLeft || block == Style10Block::kBottomLeft; }
bool IsTop(Style10Block block) { return block == Style10Block::kTopLeft || block == Style10Block::kTopRight; }

}  // namespace

Style10Look LookOf(int32_t state, bool hasFocus) {
    if (state == kStateNormal || state == kStateDisabled) return hasFocus ? Style10Look::kHot : Style10Look::kNormal;
    if (state == kStateHot) return Style10Look::kHot;
    return Style10Look::kPressed;
}

// The blocks' inner colours are not a stored picture: each pixel takes the colour of the band it
// continues. A pixel whose distance from the side edge, as a fraction of the block's width, is
// below its distance from the top (bottom) edge as a fraction of the block's height continues the
// side band; the others continue the top (bottom) band. That keeps every seam (column 17 and
// W-17 carry the top and bottom bands, row 10 and the top row of the bottom blocks the side
// bands) and carries the gloss and the reflection into the corners. Over them the outline runs
// round the corner on a quarter ellipse, shading to the light edge colour outside it. The first
// row of the curve (row 0) and the shadow row H-1 are drawn as designed.
bool Style10CornerPixel(Style10Look look, Style10Block block, int32_t w, int32_t h, int32_t x, int32_t y, Rgb& colour) {
    const Style10Skin& skin = SkinOf(look);
    const bool left = IsLeft(block);
    const bool top = IsTop(block);
    const int32_t fromSide = left ? x : w - 1 - x;
    const int32_t sideSeam = left ? 17 : 16;
    if (fromSide < 0 || fromSide > sideSeam) return false;
    const bool raised = look != Style10Look::kNormal;
    const int32_t blockRows = top ? 11 : raised ? 12 : 10;
    const int32_t fromEdge = top ? y : h - 1 - y;  // rows from the block's outer edge
    if (fromEdge < 0 || fromEdge >= blockRows) return false;

    const RowRuns* rows = nullptr;
    if (top)
        rows = left ? kTopLeftRows : kTopRightRows;
    else if (left)
        rows = raised ? kBottomLeftRaised : kBottomLeftNormal;
    else
        rows = raised ? kBottomRightRaised : kBottomRightNormal;
    if (!InRuns(rows[fromEdge], fromSide)) return false;

    if (top && fromEdge == 0) {
        // Row 0 runs from near white into the outline; the right block mirrors the left one's curve.
        const int32_t column = left ? fromSide : fromSide - 1;
        colour = fromSide == sideSeam ? skin.top[0] : skin.topLeftRow0[static_cast<size_t>(column - 6)];
        return true;
    }
    if (!top && fromEdge == 0) {
        colour = left ? Hex(kBottomLeftLastRow[fromSide - 5]) : Hex(kBottomRightLastRow[16 - fromSide]);
        return true;
    }
    const Rgb side = left ? skin.left[static_cast<size_t>(fromSide)] : skin.right[static_cast<size_t>(16 - fromSide)];
    // The band of the row: top rows 0..11, bottom rows H-11..H-1; row H-12 has none.
    bool hasRowBand = true;
    Rgb rowBand = 0;
    if (top) {
        rowBand = skin.top[static_cast<size_t>(fromEdge)];
    } else if (fromEdge <= 10) {
        rowBand = skin.bottom[static_cast<size_t>(10 - fromEdge)];
    } else {
        hasRowBand = false;
    }
    const double sideFraction = static_cast<double>(fromSide) / sideSeam;
    const double rowFraction = static_cast<double>(fromEdge) / (blockRows - 1);
    colour = WithCurvedOutline(skin, left, top, fromSide, fromEdge,
                               !hasRowBand || sideFraction < rowFraction ? side : rowBand);
    return true;
}

void DrawStyle10(Canvas& canvas, const FaceInputs& in) {
    const Style10Look look = LookOf(in.state, in.hasFocus);
    const Style10Skin& skin = SkinOf(look);
    const int32_t h = canvas.Height();
    const int32_t w = canvas.Width();
    FillBox(canvas, 18, 11, w - 34, h - 19, skin.centre);

    const Style10Block order[] = {Style10Block::kTopLeft, Style10Block::kBottomLeft, Style10Block::kTopRight,
                                  Style10Block::kBottomRight};
    for (Style10Block block : order) {
        const int32_t x0 = IsLeft(block) ? 0 : w - 17;
        const int32_t y0 = IsTop(block) ? 0 : h - 12;
        for (int32_t y = y0; y < y0 + 12; ++y)
            for (int32_t x = x0; x < x0 + 18; ++x) {
                Rgb colour = 0;
                if (Style10CornerPixel(look, block, w, h, x, y, colour)) canvas.SetPixel(x, y, colour);
            }
    }
    for (int32_t x = 0; x <= 17; ++x) canvas.StrokeLine(x, 11, x, h - 10, skin.left[static_cast<size_t>(x)]);
    for (int32_t k = 17; k >= 1; --k)
        canvas.StrokeLine(w - k, 11, w - k, h - 10, skin.right[static_cast<size_t>(17 - k)]);
    for (int32_t y = 0; y <= 11; ++y) canvas.StrokeLine(17, y, w - 17, y, skin.top[static_cast<size_t>(y)]);
    for (int32_t k = 11; k >= 1; --k)
        canvas.StrokeLine(17, h - k, w - 17, h - k, skin.bottom[static_cast<size_t>(11 - k)]);
}

}  // namespace pelmora
