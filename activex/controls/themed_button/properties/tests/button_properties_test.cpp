/*
 * Exercises the button's property record without a window: the values a new record starts with,
 * the steps and notice name that a successful set returns, and the values that a set converts or
 * refuses. Each test builds its record with NewButtonProperties from one fixed set of system
 * colours, so no expected colour depends on the machine running it. A set changes the record and
 * hands back a plan, and the getter is then asked for the value to show that it is already in
 * place.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/properties/button_properties.h"

using namespace pelmora;

namespace {

// The five colours differ from one another, so a default copied from the wrong system colour fails
// its check.
SystemColours Machine() {
    SystemColours system;
    system.buttonFace = 0x00D8E9EC;
    system.highlight = 0x00C56A31;
    system.buttonText = 0x00010203;
    system.tooltipBack = 0x00E1FFFF;
    system.tooltipText = 0x00040506;
    return system;
}

}  // namespace

TEST(ButtonProperties, ANewControlStartsFromItsHostsNameAndTheSystemColours) {
    const ButtonProperties p = NewButtonProperties(L"cmdOk", Machine());
    EXPECT_EQ(p.style, 0);
    EXPECT_EQ(p.caption, L"cmdOk");
    EXPECT_EQ(p.iconSize, 16);
    EXPECT_TRUE(p.icon.Empty());
    EXPECT_TRUE(p.enabled);
    EXPECT_FALSE(p.showFocus);
    EXPECT_FALSE(p.useCustomColors);
    EXPECT_EQ(p.backColor, 0x00D8E9ECu);
    EXPECT_EQ(p.highlightColor, 0x00C56A31u);
    EXPECT_EQ(p.fontColor, 0x00010203u);
    // The highlighted caption also starts from the button text colour, not from the highlight
    // colour.
    EXPECT_EQ(p.fontHighlightColor, 0x00010203u);
    EXPECT_EQ(p.toolTipType, 1);
    EXPECT_EQ(p.captionAlign, 0);
    EXPECT_EQ(p.iconAlign, 1);
    // Everything else 0, off or empty.
    EXPECT_EQ(p.nonThemeStyle, 0);
    // Machine gives both tooltip colours, yet a new record holds 0 for them: they are not copied
    // in at this stage.
    EXPECT_EQ(p.toolTipBackColor, 0u);
    EXPECT_EQ(p.toolTipForeColor, 0u);
    EXPECT_EQ(p.maskColor, 0u);
    EXPECT_FALSE(p.roundedBordersByTheme);
    EXPECT_FALSE(p.value);
    EXPECT_EQ(p.buttonType, 0);
    EXPECT_EQ(p.rightToLeft, 0);
    EXPECT_EQ(p.mousePointer, 0);
    EXPECT_TRUE(p.toolTipText.empty() && p.toolTipTitle.empty());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(p.font, (StoredFont{L"Verdana", 82500, 400, 0}));
    EXPECT_EQ(std::wstring(kThemedButtonVersion), L"3.7.2");
}

TEST(ButtonProperties, EachSetterStoresThenRunsItsSteps) {
    using S = SetterStep;
    using P = ButtonProperty;
    // Rows that change what is placed on the face, such as the caption, icon and alignments,
    // include a layout step; rows such as the colours go straight from notice to repaint.
    const std::vector<S> noticeLayoutRepaint{S::kNotice, S::kLayout, S::kRepaint};
    const std::vector<S> noticeRepaint{S::kNotice, S::kRepaint};
    // The step lists are compared element by element, so order and repetition count. Style lays
    // out and repaints twice, Enabled sends its notice only after the state and the repaint, and
    // the pointer shape asks for no repaint at all. The notice is the name the host hears, which
    // can differ from the property's: right-to-left is announced as bRTLText.
    struct Case {
        ButtonProperty property;
        PropertyValue value;
        std::vector<S> steps;
        const wchar_t* notice;
    } const cases[] = {
        {P::kStyle, 7, {S::kNotice, S::kLayout, S::kRepaint, S::kLayout, S::kRepaint}, L"Style"},
        {P::kCaption, std::wstring(L"Go"), noticeLayoutRepaint, L"Caption"},
        {P::kIcon, StoredPicture{5, 0}, noticeLayoutRepaint, L"Icon"},
        {P::kIconAlign, 2, noticeLayoutRepaint, L"IconAlign"},
        {P::kIconSize, 32, noticeLayoutRepaint, L"IconSize"},
        {P::kCaptionAlign, 3, noticeLayoutRepaint, L"CaptionAlign"},
        {P::kNonThemeStyle, 2, noticeLayoutRepaint, L"NonThemeStyle"},
        {P::kEnabled, false, {S::kStateNormal, S::kRepaint, S::kNotice, S::kMatchWindowEnabled}, L"Enabled"},
        {P::kShowFocus, true, noticeRepaint, L"ShowFocus"},
        {P::kUseCustomColors, true, noticeRepaint, L"UseCustomColors"},
        {P::kBackColor, 0x112233, noticeRepaint, L"BackColor"},
        {P::kHighlightColor, 0x112233, noticeRepaint, L"HighlightColor"},
        {P::kFontColor, 0x112233, noticeRepaint, L"FontColor"},
        {P::kFontHighlightColor, 0x112233, noticeRepaint, L"FontHighlightColor"},
        {P::kToolTipText, std::wstring(L"tip"), {S::kShowTooltip, S::kNotice, S::kRepaint}, L"ToolTipText"},
        {P::kToolTipTitle, std::wstring(L"title"), noticeRepaint, L"TooltipTitle"},
        {P::kToolTipIcon, 3, noticeRepaint, L"TooltipIcon"},
        {P::kToolTipType, 2, noticeRepaint, L"ToolTipType"},
        {P::kToolTipBackColor, 0x112233, noticeRepaint, L"ToolTipBackColor"},
        {P::kToolTipForeColor, 0x112233, noticeRepaint, L"ToolTipForeColor"},
        {P::kFont, StoredFont{L"Arial", 90000}, {S::kApplyFont, S::kRepaint, S::kNotice}, L"Font"},
        {P::kButtonType, 1, noticeRepaint, L"ButtonType"},
        {P::kMousePointer, 2, {S::kApplyPointer, S::kNotice}, L"MousePointer"},
        {P::kValue, true, noticeRepaint, L"Value"},
        {P::kMaskColor, 0xFF00FF, noticeRepaint, L"MaskColor"},
        {P::kUseMaskColor, true, noticeRepaint, L"UseMaskColor"},
        {P::kRoundedBordersByTheme, true, noticeRepaint, L"RoundedBordersByTheme"},
        {P::kRightToLeft, true, noticeRepaint, L"bRTLText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "property " << static_cast<int>(c.property));
        // A fresh record for each row keeps one set from hiding the effect of another.
        ButtonProperties p = NewButtonProperties(L"b", Machine());
        const std::optional<SetterPlan> plan = SetButtonProperty(p, c.property, c.value);
        // Fatal, because the plan is dereferenced right below.
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->steps, c.steps);
        EXPECT_EQ(plan->notice, c.notice);
        // Stored before the steps run: the getter answers the new value.
        if (c.property == P::kRightToLeft) {
            EXPECT_EQ(GetButtonProperty(p, c.property), PropertyValue(true));
        } else {
            // The value comes back in the kind it was set in: a colour given as the integer
            // 0x112233 is answered as that integer, a font as a StoredFont.
            EXPECT_EQ(GetButtonProperty(p, c.property), c.value);
        }
    }
}

TEST(ButtonProperties, SettersNormaliseOrRefuseTheirValue) {
    using P = ButtonProperty;
    // One record runs through the whole test, so each refusal is checked against whatever the
    // earlier sets left in it.
    ButtonProperties p = NewButtonProperties(L"b", Machine());

    // Right-to-left is kept as 0 or -1 and reads back as a boolean.
    ASSERT_TRUE(SetButtonProperty(p, P::kRightToLeft, true));
    EXPECT_EQ(p.rightToLeft, -1);
    // The integer 1 is not stored as it is: it becomes -1, just as true does.
    ASSERT_TRUE(SetButtonProperty(p, P::kRightToLeft, 1));
    EXPECT_EQ(p.rightToLeft, -1);
    ASSERT_TRUE(SetButtonProperty(p, P::kRightToLeft, 0));
    EXPECT_EQ(p.rightToLeft, 0);
    EXPECT_EQ(GetButtonProperty(p, P::kRightToLeft), PropertyValue(false));

    // A 16-bit property refuses what does not fit and keeps its value.
    EXPECT_FALSE(SetButtonProperty(p, P::kIconSize, 40000));
    EXPECT_EQ(p.iconSize, 16);
    // The lower end is -32768; cut down to 16 bits, -40000 would have turned into 25536.
    EXPECT_FALSE(SetButtonProperty(p, P::kMousePointer, -40000));
    EXPECT_EQ(p.mousePointer, 0);

    // A value of the wrong kind changes nothing.
    EXPECT_FALSE(SetButtonProperty(p, P::kStyle, std::wstring(L"5")));
    EXPECT_EQ(p.style, 0);
    EXPECT_FALSE(SetButtonProperty(p, P::kCaption, 5));
    EXPECT_EQ(p.caption, L"b");
    // A boolean is not taken as a colour, even though it has an integer form (-1 for true).
    EXPECT_FALSE(SetButtonProperty(p, P::kBackColor, true));
    EXPECT_EQ(p.backColor, 0x00D8E9ECu);
    EXPECT_FALSE(SetButtonProperty(p, P::kFont, std::wstring(L"Arial")));
    EXPECT_EQ(p.font.name, L"Verdana");
    // The integer 0 does not stand for "no picture"; an empty StoredPicture does that.
    EXPECT_FALSE(SetButtonProperty(p, P::kIcon, 0));

    // Booleans take integers (any value but 0 is on); colours keep a system reference.
    ASSERT_TRUE(SetButtonProperty(p, P::kEnabled, 0));
    EXPECT_FALSE(p.enabled);
    ASSERT_TRUE(SetButtonProperty(p, P::kEnabled, 2));
    EXPECT_TRUE(p.enabled);
    // With its top bit set, 0x8000000F is -2147483633 as an int32_t. The set has to keep the bits,
    // not the sign, and the getter hands the same negative integer back.
    ASSERT_TRUE(SetButtonProperty(p, P::kBackColor, static_cast<int32_t>(0x8000000Fu)));
    EXPECT_EQ(p.backColor, 0x8000000Fu);
    EXPECT_EQ(GetButtonProperty(p, P::kBackColor), PropertyValue(static_cast<int32_t>(0x8000000Fu)));

    // A toggle button is type 1 only.
    ASSERT_TRUE(SetButtonProperty(p, P::kButtonType, 2));
    EXPECT_FALSE(p.Toggle());
    ASSERT_TRUE(SetButtonProperty(p, P::kButtonType, 1));
    EXPECT_TRUE(p.Toggle());
}
