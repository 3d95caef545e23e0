/*
 * Exercises the repaint in layers: painting a face and getting its edge margin back, the full
 * repaint that settles the state from the button's conditions before it paints, and the helpers
 * that place the icon and choose the caption colour. Surfaces start filled with kUntouched, so a
 * pixel that still holds it shows no painting there. Expectations sit mainly in tables that print
 * which row failed.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/face/button_repaint.h"
#include "activex/controls/themed_button/face/tests/face_probe.h"

using namespace pelmora;
using namespace pelmora::testing;

TEST(ButtonRepaint, EdgeMarginByStyle) {
    // Indexed by style: 7 and 8 return 4, 9 returns 6, 10 returns 7 and the remaining styles 3.
    const int32_t margins[] = {3, 3, 3, 3, 3, 3, 3, 4, 4, 6, 7, 3};
    for (int32_t style = 0; style < 12; ++style) {
        RasterCanvas canvas(97, 28, kUntouched);
        EXPECT_EQ(PaintButtonFace(canvas, Inputs(style, kStateNormal)), margins[style]) << style;
    }
}

TEST(ButtonRepaint, StateOverrides) {
    struct Case {
        const char* what;
        int32_t style;
        int32_t state;
        // In order: shown, design mode, toggle on, enabled. The last row sets both middle flags
        // and still expects the disabled state, which fixes the precedence.
        RepaintConditions conditions;
        bool drawn;
        int32_t finalState;
    } const cases[] = {
        {"not shown", 5, kStateHot, {false, false, false, true}, false, kStateHot},
        {"design mode draws hot", 0, kStateNormal, {true, true, false, true}, true, kStateHot},
        {"design mode leaves style 5 alone", 5, kStateNormal, {true, true, false, true}, true, kStateNormal},
        {"a toggle that is on draws pressed", 5, kStateHot, {true, false, true, true}, true, kStatePressed},
        {"disabled wins", 0, kStateHot, {true, true, true, false}, true, kStateDisabled},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(97, 28, kUntouched);
        const RepaintResult result = RepaintFace(canvas, Inputs(c.style, c.state), c.conditions);
        EXPECT_EQ(result.drawn, c.drawn) << c.what;
        EXPECT_EQ(result.state, c.finalState) << c.what;
    }
}

TEST(ButtonRepaint, NotShownOnlyClears) {
    RasterCanvas canvas(97, 28, kUntouched);
    // One pixel is dirtied first, so finding the background there afterwards proves that the clear
    // ran, while the centre shows that no face followed it.
    canvas.SetPixel(5, 5, 0);
    const RepaintResult result = RepaintFace(canvas, Inputs(10, kStateNormal), {false, false, false, true});
    EXPECT_EQ(result.edgeMargin, kDefaultEdgeMargin);
    EXPECT_EQ(canvas.At(5, 5), kUntouched);
    EXPECT_EQ(canvas.At(50, 14), kUntouched);
}

TEST(ButtonRepaint, DisabledStyle6ShowsTheButtonFace) {
    RasterCanvas canvas(97, 28, kUntouched);
    // The false in last place turns the normal state into disabled; the painter must then set the
    // surface's background as well as the pixels.
    RepaintFace(canvas, Inputs(6, kStateNormal), {true, false, false, false});
    EXPECT_EQ(canvas.At(50, 14), SystemColours{}.buttonFace);
    EXPECT_EQ(canvas.Background(), SystemColours{}.buttonFace);
}

TEST(ButtonRepaint, IconPositions) {
    struct Case {
        // On 97 x 28 with size 16, the right edge gives x = 97 - 16 - 3 = 78 and the bottom edge y
        // = 28 - 16 - 3 = 9. An unknown alignment falls back to the origin.
        int32_t align, size, margin;
        PixelPoint at;
    } const cases[] = {
        {0, 16, 3, {40, 6}},  // round(40.5) = 40
        {1, 16, 3, {3, 6}},  {2, 16, 3, {78, 6}}, {3, 16, 3, {40, 3}},
        {4, 16, 3, {40, 9}}, {0, 15, 3, {41, 6}},  // round(41) and round(6.5) = 6
        {7, 16, 3, {0, 0}},  {-1, 16, 3, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(IconPosition(c.align, 97, 28, c.size, c.margin), c.at) << c.align;
}

TEST(ButtonRepaint, CaptionColours) {
    const SystemColours sys;
    // Two distinct values, so the table can tell that hot and pressed take the lit colour and that
    // disabled ignores both.
    const Rgb font = 0x010203, fontLit = 0x040506;
    struct Case {
        int32_t state;
        bool custom;
        Rgb colour;
    } const cases[] = {
        {kStateNormal, false, sys.buttonText},
        {kStateHot, false, sys.buttonText},
        {kStatePressed, false, sys.buttonText},
        {kStateDisabled, false, sys.grayText},
        {kStateNormal, true, font},
        {kStateHot, true, fontLit},
        {kStatePressed, true, fontLit},
        {kStateDisabled, true, sys.grayText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionColour(c.state, c.custom, font, fontLit, sys), c.colour) << c.state << " " << c.custom;
}
