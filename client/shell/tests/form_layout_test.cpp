// The design in twips becomes pixels for the screen's resolution.
#include <gtest/gtest.h>

#include "client/shell/form_layout.h"

namespace pelmora::traydesk {
namespace {

TEST(FormLayout, TwipsToPixelsAtCommonResolutions) {
    struct Case {
        int twips, dpi, pixels;
    };
    const Case cases[] = {
        {1440, 96, 96},   {15, 96, 1},       {7335, 96, 489}, {4110, 96, 274}, {7335, 120, 611},  // 611.25
        {7335, 144, 734},                                                                         // 733.5: half up
        {0, 96, 0},       {-1635, 96, -109}, {-7, 96, 0},     {-8, 96, -1},  // halves away from zero
    };
    for (const Case& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

TEST(FormLayout, TheDesignAtNinetySixDotsPerInch) {
    const Placement form = ToPixels(kFormDesign, 96);
    EXPECT_EQ(form.left, 109);
    EXPECT_EQ(form.top, 102);
    EXPECT_EQ(form.width, 489);
    EXPECT_EQ(form.height, 274);
    const Placement edit = ToPixels(kAddressEditDesign, 96);
    EXPECT_EQ(edit.left, 136);
    EXPECT_EQ(edit.top, 120);
    EXPECT_EQ(edit.width, 273);
    EXPECT_EQ(edit.height, 25);
    // Every control lies inside the client area.
    for (const Placement& design : {kAddressLabelDesign, kAddressEditDesign, kOkButtonDesign, kExampleLabelDesign}) {
        EXPECT_LE(design.left + design.width, kFormDesign.width);
        EXPECT_LE(design.top + design.height, kFormDesign.height);
    }
    EXPECT_EQ(FontPixelHeight(kAddressLabelFontCentipoints, 96), 19);  // 14.25 pt
    EXPECT_EQ(FontPixelHeight(900, 96), 12);
}

}  // namespace
}  // namespace pelmora::traydesk
