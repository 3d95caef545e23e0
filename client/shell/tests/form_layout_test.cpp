// The design in twips becomes pixels for the screen's resolution.
#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>

#include "client/shell/form_layout.h"
#include "client/shell/shell_texts.h"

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

// Each control of the entry mode is a window of its own, which paints its whole rectangle: no two
// may share a pixel, at the common resolutions, once each is turned into pixels on its own.
TEST(FormLayout, NoControlReachesIntoAnotherAtCommonResolutions) {
    const struct {
        const char* name;
        Placement design;
    } controls[] = {{"address label", kAddressLabelDesign},
                    {"address box", kAddressEditDesign},
                    {"OK button", kOkButtonDesign},
                    {"example label", kExampleLabelDesign}};
    for (const int dpi : {96, 120, 144, 192}) {
        const Placement form = ToPixels(kFormDesign, dpi);
        for (size_t i = 0; i < std::size(controls); ++i) {
            const Placement a = ToPixels(controls[i].design, dpi);
            EXPECT_LE(a.left + a.width, form.width) << controls[i].name << " at " << dpi;
            EXPECT_LE(a.top + a.height, form.height) << controls[i].name << " at " << dpi;
            for (size_t j = i + 1; j < std::size(controls); ++j) {
                const Placement b = ToPixels(controls[j].design, dpi);
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                   a.top + a.height <= b.top || b.top + b.height <= a.top;
                EXPECT_TRUE(apart) << controls[i].name << " and " << controls[j].name << " at " << dpi;
            }
        }
    }
}

// The address label keeps its text on one line: full-width letters are an em wide each, and a
// bold face drawn from a regular one grows each by up to a pixel.
TEST(FormLayout, TheAddressLabelHoldsItsText) {
    const size_t letters = std::wcslen(kAddressLabelText);
    for (const int dpi : {96, 120, 144, 192}) {
        const int em = FontPixelHeight(kAddressLabelFontCentipoints, dpi);
        EXPECT_GE(ToPixels(kAddressLabelDesign, dpi).width, static_cast<int>(letters) * (em + 1)) << dpi;
        EXPECT_GE(ToPixels(kAddressLabelDesign, dpi).height, em) << dpi;
    }
}

}  // namespace
}  // namespace pelmora::traydesk
