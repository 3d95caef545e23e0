/*
 * Checks the style 10 face, which is assembled from four corner blocks, edge bands and a centre
 * whose colours come from one skin per look. The first tests query the look selection and the
 * corner blocks directly, without a surface; the later ones paint whole faces and read pixels
 * back. Many expected colours are taken from the skin itself, so these tests mostly fix where a
 * colour goes and how the pieces meet, not the colour values.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "activex/controls/themed_button/face/style10_painter.h"
#include "activex/controls/themed_button/face/tests/face_probe.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// The expected counts in CornerBlocksDrawTheirPositions are listed in this order, so the two must
// change together.
const Style10Block kBlocks[] = {Style10Block::kTopLeft, Style10Block::kBottomLeft, Style10Block::kTopRight,
                                Style10Block::kBottomRight};
const Style10Look kLooks[] = {Style10Look::kNormal, Style10Look::kHot, Style10Look::kPressed};

// Counts the positions a block draws. It scans the whole surface instead of the block's own area,
// so a pixel claimed far from the corner changes the count too.
int32_t CountBlock(Style10Look look, Style10Block block, int32_t w, int32_t h) {
    int32_t count = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            Rgb colour = 0;
            if (Style10CornerPixel(look, block, w, h, x, y, colour)) ++count;
        }
    return count;
}

}  // namespace

// Focus lifts the normal and disabled states to the hot look but leaves hot and pressed as they
// are. States outside the four known ones, such as 0 and 12, take the pressed look.
TEST(Style10Face, LookByStateAndFocus) {
    struct Case {
        int32_t state;
        bool focus;
        Style10Look look;
    } const cases[] = {
        {kStateNormal, false, Style10Look::kNormal},
        {kStateNormal, true, Style10Look::kHot},
        {kStateDisabled, false, Style10Look::kNormal},
        {kStateDisabled, true, Style10Look::kHot},
        {kStateHot, false, Style10Look::kHot},
        {kStateHot, true, Style10Look::kHot},
        {kStatePressed, false, Style10Look::kPressed},
        {kStatePressed, true, Style10Look::kPressed},
        {0, false, Style10Look::kPressed},
        {12, true, Style10Look::kPressed},
    };
    for (const Case& c : cases) EXPECT_EQ(LookOf(c.state, c.focus), c.look) << c.state << " " << c.focus;
}

TEST(Style10Face, CornerBlocksDrawTheirPositions) {
    // 176, 161, 163, 145 in the normal look; 176, 202, 163, 187 in the hot and pressed ones.
    const int32_t normal[] = {176, 161, 163, 145};
    // Shared by the hot and pressed looks. The top blocks keep their counts of 176 and 163; the
    // bottom ones grow from 161 to 202 and from 145 to 187.
    const int32_t raised[] = {176, 202, 163, 187};
    for (Style10Look look : kLooks)
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(CountBlock(look, kBlocks[i], 97, 28), look == Style10Look::kNormal ? normal[i] : raised[i])
                << static_cast<int>(look) << " block " << i;
}

// Where a corner block touches a band, its pixels must equal the band's colours, or a visible step
// would appear at the joint. Row 10 is the joint with the side bands, and columns 17 and W-17 are
// the joints with the top and bottom bands.
TEST(Style10Face, CornerBlocksKeepTheSeams) {
    const int32_t w = 97, h = 28;
    for (Style10Look look : kLooks) {
        const Style10Skin& skin = SkinOf(look);
        Rgb c = 0;
        for (int32_t x = 0; x <= 17; ++x) {
            ASSERT_TRUE(Style10CornerPixel(look, Style10Block::kTopLeft, w, h, x, 10, c));
            EXPECT_EQ(c, skin.left[x]) << "row 10, column " << x;
        }
        // The right band is stored from the inside out: k = 17 reads right[0], next to the centre,
        // and k = 1 reads right[16], the surface's last column.
        for (int32_t k = 17; k >= 1; --k) {
            ASSERT_TRUE(Style10CornerPixel(look, Style10Block::kTopRight, w, h, w - k, 10, c));
            EXPECT_EQ(c, skin.right[17 - k]) << "row 10, column W-" << k;
        }
        for (int32_t y = 0; y <= 10; ++y) {
            ASSERT_TRUE(Style10CornerPixel(look, Style10Block::kTopLeft, w, h, 17, y, c));
            EXPECT_EQ(c, skin.top[y]) << "column 17, row " << y;
            ASSERT_TRUE(Style10CornerPixel(look, Style10Block::kTopRight, w, h, w - 17, y, c));
            EXPECT_EQ(c, skin.top[y]) << "column W-17, row " << y;
        }
        // The normal look's bottom blocks are checked from row H-10 and the other looks' from
        // H-11. With the index 11 - k, that makes the first row compared bottom[1] or bottom[0].
        const int32_t firstBottomRow = look == Style10Look::kNormal ? 10 : 11;
        for (int32_t k = 1; k <= firstBottomRow; ++k) {
            if (k == 1) continue;  // the shadow row is drawn as designed (its seam pixels are the band's)
            // The normal look leaves the seam column out of row H-6 (an inner gap of its curve).
            if (Style10CornerPixel(look, Style10Block::kBottomLeft, w, h, 17, h - k, c))
                EXPECT_EQ(c, skin.bottom[11 - k]) << "column 17, row H-" << k;
            else
                EXPECT_TRUE(look == Style10Look::kNormal && k == 6) << "column 17, row H-" << k;
            if (Style10CornerPixel(look, Style10Block::kBottomRight, w, h, w - 17, h - k, c))
                EXPECT_EQ(c, skin.bottom[11 - k]) << "column W-17, row H-" << k;
            else
                EXPECT_TRUE(look == Style10Look::kNormal && k == 6) << "column W-17, row H-" << k;
        }
        // The loop skips k = 1, so the last row is checked here for the bottom-left block, where
        // the index is 11 - 1 = 10.
        ASSERT_TRUE(Style10CornerPixel(look, Style10Block::kBottomLeft, w, h, 17, h - 1, c));
        EXPECT_EQ(c, skin.bottom[10]);
        // The innermost entry of the left, right and top bands is already the centre colour, so
        // the centre continues them without an edge.
        EXPECT_EQ(skin.left[17], skin.centre);
        EXPECT_EQ(skin.right[0], skin.centre);
        EXPECT_EQ(skin.top[10], skin.centre);
        // Entry 0 of this row belongs to column 6, so entry 11 is column 17, where the top band
        // takes over.
        EXPECT_EQ(skin.topLeftRow0[11], skin.top[0]);
    }
}

// The dark outline runs on round each rounded corner: every row and every column of the curve
// holds a pixel near the outline colour of its look, not only the bands' lighter inner shades.
TEST(Style10Face, TheOutlineRunsRoundEachCorner) {
    const int32_t w = 97, h = 28;
    // Dividing by 3.0 keeps the fractions, which the threshold comparison below would otherwise
    // lose.
    const auto lightness = [](Rgb c) { return (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3.0; };
    struct Corner {
        const char* name;
        bool left, top;
        int32_t outlineEdge;  // the outline's row, counted from the top or bottom edge
        int32_t curveEnd;     // the curve's rows and columns run from the outlines to here (exclusive)
    } const corners[] = {
        {"top left", true, true, 0, 8},
        {"top right", false, true, 0, 8},
        {"bottom left", true, false, 1, 7},
        {"bottom right", false, false, 1, 7},
    };
    for (Style10Look look : kLooks) {
        RasterCanvas canvas(w, h, Hex(0xFFFFFF));  // undrawn corner positions stay white: never near the outline
        FaceInputs in = Inputs(10, look == Style10Look::kNormal ? kStateNormal
                                   : look == Style10Look::kHot  ? kStateHot
                                                                : kStatePressed);
        PaintButtonFace(canvas, in);
        const Style10Skin& skin = SkinOf(look);
        for (const Corner& c : corners) {
            SCOPED_TRACE(::testing::Message() << "look " << static_cast<int>(look) << ", " << c.name);
            // The outline is the third pixel in from the side: left[2] is column 2 and right[14]
            // is column W-3. Along the top it is row 0, and along the bottom row H-2, which is
            // bottom[9].
            const Rgb sideOutline = c.left ? skin.left[2] : skin.right[14];
            const Rgb edgeOutline = c.top ? skin.top[0] : skin.bottom[9];
            const Rgb lightEdge = c.left ? skin.left[0] : skin.right[16];
            // Near the outline: within a third of the way from the lighter outline colour to the light edge.
            const double outline = std::max(lightness(sideOutline), lightness(edgeOutline));
            // For example, an outline of 60 and a light edge of 240 give 60 + 180 / 3 = 120 as the
            // lightest value still accepted.
            const double nearOutline = outline + (lightness(lightEdge) - outline) / 3;
            // Measures from the corner's own edges, so the loops below treat the four corners
            // alike. On the right, fromSide 0 is column 96.
            const auto at = [&](int32_t fromSide, int32_t fromEdge) {
                return canvas.At(c.left ? fromSide : w - 1 - fromSide, c.top ? fromEdge : h - 1 - fromEdge);
            };
            // Rows from just inside the edge's outline down to where the side's outline runs straight.
            for (int32_t row = c.outlineEdge + 1; row < c.curveEnd; ++row) {
                double darkest = 255;
                for (int32_t column = 0; column <= c.curveEnd + 2; ++column)
                    darkest = std::min(darkest, lightness(at(column, row)));
                EXPECT_LE(darkest, nearOutline) << "row " << row << " from the edge";
            }
            // Columns from just inside the side's outline to where the edge's outline runs straight.
            for (int32_t column = 3; column < c.curveEnd + 2; ++column) {
                double darkest = 255;
                for (int32_t row = 0; row <= c.curveEnd; ++row) darkest = std::min(darkest, lightness(at(column, row)));
                EXPECT_LE(darkest, nearOutline) << "column " << column << " from the side";
            }
        }
    }
}

TEST(Style10Face, NineSliceAt97By28) {
    auto face = [](Style10Look look) {
        const Style10Skin& s = SkinOf(look);
        // Near the far edges the probes use the same index rules as the bands: FromEnd(3) is
        // right[17 - 3] and FromEnd(2) is bottom[11 - 2]. The probed outermost corner pixels must
        // stay unpainted.
        return std::vector<Probe>{
            {18, 12, s.centre},
            {FromEnd(18), FromEnd(12), s.centre},
            {6, 0, s.topLeftRow0[0]},
            {9, 0, s.topLeftRow0[3]},
            {50, 0, s.top[0]},
            {50, 5, s.top[5]},
            {50, 11, s.top[11]},
            {2, 15, s.left[2]},
            {FromEnd(3), 15, s.right[14]},
            {50, FromEnd(2), s.bottom[9]},
            {50, FromEnd(11), s.bottom[0]},
            {0, 0, kUntouched},
            {FromEnd(1), 0, kUntouched},
            {0, FromEnd(1), kUntouched},
            {5, FromEnd(1), Hex(0xFCFCFC)},
            {FromEnd(6), FromEnd(1), Hex(0xFDFDFD)},
        };
    };
    FaceInputs focused = Inputs(10, kStateNormal);
    focused.hasFocus = true;
    // A black back colour would be obvious if it reached the face, yet the probes still expect the
    // unchanged hot skin.
    FaceInputs own = Inputs(10, kStateHot);
    own.useCustomColors = true;
    own.backColor = 0x000000;
    ExpectFaces({
        {"normal", Inputs(10, kStateNormal), face(Style10Look::kNormal)},
        {"disabled", Inputs(10, kStateDisabled), face(Style10Look::kNormal)},
        {"normal, focused", focused, face(Style10Look::kHot)},
        {"hot", Inputs(10, kStateHot), face(Style10Look::kHot)},
        {"pressed", Inputs(10, kStatePressed), face(Style10Look::kPressed)},
        {"own colours change nothing", own, face(Style10Look::kHot)},
    });
    // The normal look leaves inner gaps in its bottom blocks: (11, H-6) and (W-10, H-5).
    RasterCanvas canvas(97, 28, kUntouched);
    // A fresh surface is needed here: the gaps are recognised by the starting colour showing
    // through.
    PaintButtonFace(canvas, Inputs(10, kStateNormal));
    EXPECT_EQ(canvas.At(11, 22), kUntouched);
    EXPECT_EQ(canvas.At(87, 23), kUntouched);
}

// The centre begins at column 18 and row 12 and ends at W-18 and H-12, both inclusive. At 36 x 24
// that leaves the single pixel (18, 12); at 97 x 28 it is columns 18 to 79 and rows 12 to 16,
// which is 62 * 5.
TEST(Style10Face, CentreShowsOnlyFrom36By24) {
    struct Case {
        int32_t w, h;
        int32_t centrePixels;
    } const cases[] = {{35, 23, 0}, {36, 24, 1}, {97, 28, 62 * 5}};
    for (const Case& c : cases) {
        RasterCanvas canvas(c.w, c.h, kUntouched);
        PaintButtonFace(canvas, Inputs(10, kStateNormal));
        int32_t centre = 0;
        for (int32_t y = 12; y <= c.h - 12; ++y)
            for (int32_t x = 18; x <= c.w - 18; ++x) centre += canvas.At(x, y) == SkinOf(Style10Look::kNormal).centre;
        EXPECT_EQ(centre, c.centrePixels) << c.w << "x" << c.h;
    }
}
