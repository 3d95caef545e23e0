/*
 * Runs the shaped window's decisions through small tables of inputs and expected answers, without
 * creating a window. Each loop puts its inputs into the failure trace, so a failing row can be
 * told from the others.
 */
#include <gtest/gtest.h>

#include "activex/controls/shaped_window/shaped_window_rules.h"

using namespace pelmora;

TEST(ShapedWindowRules, DefaultsCutLightGreyAndDragWhileShaped) {
    // A piece that sets nothing gets these values, so a changed default alters its behaviour.
    const ShapedWindowSettings settings;
    EXPECT_EQ(settings.autoDrag, 2);
    EXPECT_TRUE(settings.transparent);
    EXPECT_EQ(settings.maskColour, MakeRgb(192, 192, 192));
}

TEST(ShapedWindowRules, TheBackgroundDragsByAutoDragAndTransparent) {
    struct Case {
        int32_t autoDrag;
        bool transparent;
        bool drags;
    } const cases[] = {
        {1, true, true},  {1, false, true},   // always
        {2, true, true},  {2, false, false},  // only while shaped
        {0, true, false}, {0, false, false},  // any other value: never
        {3, true, false}, {-1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "autoDrag " << c.autoDrag << " transparent " << c.transparent);
        // New settings for each row, so nothing carries over from the row before.
        ShapedWindowSettings settings;
        settings.autoDrag = c.autoDrag;
        settings.transparent = c.transparent;
        EXPECT_EQ(BackgroundDrags(settings), c.drags);
    }
}

// The first row meets all three conditions; each later row breaks exactly one of them and must
// lose the shape.
TEST(ShapedWindowRules, OnlyATransparentEnabledWindowWithAPictureIsShaped) {
    struct Case {
        bool transparent, disabled, hasPicture, shaped;
    } const cases[] = {
        {true, false, true, true},
        {false, false, true, false},
        {true, true, true, false},
        {true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.transparent << c.disabled << c.hasPicture);
        ShapedWindowSettings settings;
        settings.transparent = c.transparent;
        EXPECT_EQ(TakesPictureShape(settings, c.disabled, c.hasPicture), c.shaped);
    }
}

// A coordinate of 0 counts as given, and a negative one is kept as it is: (-5, 0) stays (-5, 0).
// Only two missing coordinates give no place.
TEST(ShapedWindowRules, TheSystemMenuPopsUpAtThePointerOrAtTheGivenPlace) {
    struct Case {
        std::optional<int32_t> x, y;
        std::optional<PixelPoint> place;
    } const cases[] = {
        {std::nullopt, std::nullopt, std::nullopt}, {12, 34, PixelPoint{12, 34}}, {12, std::nullopt, PixelPoint{12, 0}},
        {std::nullopt, 34, PixelPoint{0, 34}},      {-5, 0, PixelPoint{-5, 0}},
    };
    for (const Case& c : cases) {
        // -999 in the trace stands for a missing coordinate.
        SCOPED_TRACE(testing::Message() << c.x.value_or(-999) << "," << c.y.value_or(-999));
        EXPECT_EQ(SystemMenuPlace(c.x, c.y), c.place);
    }
}

TEST(ShapedWindowRules, TheFrameStaysAndTheClientAreaTakesThePictureSize) {
    // A popup without frame, and a captioned window with borders (8 + 8 wide, 31 + 8 high).
    EXPECT_EQ(OuterSizeForClient({300, 200}, {300, 200}, {250, 110}), (PixelSize{250, 110}));
    // The frame is 316 - 300 = 16 wide and 239 - 200 = 39 high, added to the picture's 250 x 110.
    EXPECT_EQ(OuterSizeForClient({316, 239}, {300, 200}, {250, 110}), (PixelSize{266, 149}));
}
