/*
 * Checks how the tooltip's properties become a plan, with a table row for each rule on the style
 * bits, the title and the two optional colours. In a row the look gives the background before the
 * text colour, while the expectation gives the text colour first.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/tooltip/tooltip_plan.h"

using namespace pelmora;

TEST(TooltipPlan, StyleTitleAndColoursFromTheProperties) {
    struct Case {
        const char* name;
        TooltipLook look;
        // 0x43 is 0x1 + 0x2 plus the balloon's 0x40; types 0 and 2 leave it at 0x3.
        uint32_t style;
        bool title;
        int32_t titleIcon;
        std::optional<uint32_t> text, back;
    } const cases[] = {
        // The capture prompt's start button: nothing but the system's tooltip background.
        {"start button", {L"", L"", 0, 1, kSystemTooltipBackColour, 0}, 0x43, false, 0, {}, kSystemTooltipBackColour},
        {"plain rectangle", {L"t", L"", 0, 2, 0, 0}, 0x3, false, 0, {}, {}},
        {"title without icon", {L"t", L"Title", 0, 1, 0, 0}, 0x43, true, 0, {}, {}},
        {"icon without title", {L"t", L"", 3, 1, 0, 0}, 0x43, true, 3, {}, {}},
        {"black text keeps the system's", {L"t", L"", 0, 1, 0x123456, 0}, 0x43, false, 0, {}, 0x123456u},
        {"own colours", {L"t", L"", 0, 0, 0x00FF00, 0x0000FF}, 0x3, false, 0, 0x0000FFu, 0x00FF00u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TooltipPlan plan = PlanTooltip(c.look);
        EXPECT_EQ(plan.windowStyle, c.style);
        EXPECT_EQ(plan.title.has_value(), c.title);
        // An icon alone also yields a title, whose text is then empty. Rows without a title have
        // nothing to compare here.
        if (plan.title) {
            EXPECT_EQ(plan.title->icon, c.titleIcon);
            EXPECT_EQ(plan.title->text, c.look.title);
        }
        EXPECT_EQ(plan.textColour, c.text);
        EXPECT_EQ(plan.backColour, c.back);
    }
}
