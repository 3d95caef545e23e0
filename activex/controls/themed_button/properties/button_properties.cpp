/*
 * Converts between the loosely typed values a host hands over and the typed fields of
 * ButtonProperties, and says what work a change calls for. A write passes the value through a
 * converter of the property set and then through Store, which touches the field when the
 * conversion gave something; a plan comes back on success alone. The steps of that plan are not
 * run here: the caller carries them out in the listed order. A read goes the other way and brings
 * the field to a kind that PropertyValue can hold.
 */
#include "activex/controls/themed_button/properties/button_properties.h"

namespace pelmora {

// These starting values are separate from the defaults a missing stored name reads as. Style
// starts at 0 here, yet loading an empty set turns it into 3, so a change here leaves the loading
// defaults as they were.
ButtonProperties NewButtonProperties(const std::wstring& hostName, const SystemColours& system) {
    ButtonProperties properties;
    properties.style = 0;
    properties.caption = hostName;
    properties.iconSize = 16;
    properties.enabled = true;
    // The colours are copied as plain numbers, so an existing control does not follow a later
    // change of `system`.
    properties.backColor = system.buttonFace;
    properties.highlightColor = system.highlight;
    properties.fontColor = system.buttonText;
    properties.fontHighlightColor = system.buttonText;
    properties.toolTipType = 1;
    properties.captionAlign = 0;
    properties.iconAlign = 1;
    return properties;
}

namespace {

using Step = SetterStep;

// Built at start-up like any namespace-scope vector, so SetButtonProperty must not be called from
// another file's static initialiser. A plan takes a copy of the list.
const std::vector<Step> kNoticeLayoutRepaint{Step::kNotice, Step::kLayout, Step::kRepaint};
const std::vector<Step> kNoticeRepaint{Step::kNotice, Step::kRepaint};

// Stores a converted value in `field` when the conversion gives one.
template <typename Field, typename Converted>
bool Store(Field& field, const std::optional<Converted>& converted) {
    // Tests whether a value is present, not what it is: a converted 0 or false still counts as
    // stored.
    if (!converted) return false;
    // The converters used below already give the field's own type, so the cast loses nothing; with
    // a narrower field it would cut the value silently.
    field = static_cast<Field>(*converted);
    return true;
}

// For texts, fonts and pictures, whose converters answer a pointer into the variant instead of a
// copy. The assignment copies the object, so the field does not depend on how long the value
// lives.
template <typename Field, typename Converted>
bool Store(Field& field, const Converted* converted) {
    if (!converted) return false;
    field = *converted;
    return true;
}

}  // namespace

// Each case tries the store and fills in the plan either way; the check at the end decides whether
// the plan is handed out. The old value is not compared, so storing an equal one still gives the
// full plan. Show-focus given the integer 5, for example, becomes true and answers notice, then
// repaint.
std::optional<SetterPlan> SetButtonProperty(ButtonProperties& properties, ButtonProperty which,
                                            const PropertyValue& value) {
    using P = ButtonProperty;
    // Stays false for a number outside the enumeration too, which then answers nothing.
    bool stored = false;
    SetterPlan plan;
    switch (which) {
        case P::kStyle:
            stored = Store(properties.style, AsInteger(value));
            // The layout depends on the margin the new style's repaint sets: both run twice.
            plan = {{Step::kNotice, Step::kLayout, Step::kRepaint, Step::kLayout, Step::kRepaint}, L"Style"};
            break;
        case P::kCaption:
            stored = Store(properties.caption, AsText(value));
            plan = {kNoticeLayoutRepaint, L"Caption"};
            break;
        case P::kIcon:
            // An empty picture is a valid value of the right kind, so it is stored and clears the
            // icon.
            stored = Store(properties.icon, AsPicture(value));
            plan = {kNoticeLayoutRepaint, L"Icon"};
            break;
        case P::kIconAlign:
            stored = Store(properties.iconAlign, AsInteger(value));
            plan = {kNoticeLayoutRepaint, L"IconAlign"};
            break;
        case P::kIconSize:
            stored = Store(properties.iconSize, AsShort(value));
            plan = {kNoticeLayoutRepaint, L"IconSize"};
            break;
        case P::kCaptionAlign:
            stored = Store(properties.captionAlign, AsInteger(value));
            plan = {kNoticeLayoutRepaint, L"CaptionAlign"};
            break;
        case P::kNonThemeStyle:
            stored = Store(properties.nonThemeStyle, AsInteger(value));
            plan = {kNoticeLayoutRepaint, L"NonThemeStyle"};
            break;
        case P::kEnabled:
            stored = Store(properties.enabled, AsBoolean(value));
            // The look is reset before the repaint so that the repaint draws the normal state.
            // Unlike in the shared lists, the host is told after the repaint.
            plan = {{Step::kStateNormal, Step::kRepaint, Step::kNotice, Step::kMatchWindowEnabled}, L"Enabled"};
            break;
        case P::kShowFocus:
            stored = Store(properties.showFocus, AsBoolean(value));
            plan = {kNoticeRepaint, L"ShowFocus"};
            break;
        case P::kUseCustomColors:
            stored = Store(properties.useCustomColors, AsBoolean(value));
            plan = {kNoticeRepaint, L"UseCustomColors"};
            break;
        case P::kBackColor:
            stored = Store(properties.backColor, AsColour(value));
            plan = {kNoticeRepaint, L"BackColor"};
            break;
        case P::kHighlightColor:
            stored = Store(properties.highlightColor, AsColour(value));
            plan = {kNoticeRepaint, L"HighlightColor"};
            break;
        case P::kFontColor:
            stored = Store(properties.fontColor, AsColour(value));
            plan = {kNoticeRepaint, L"FontColor"};
            break;
        case P::kFontHighlightColor:
            stored = Store(properties.fontHighlightColor, AsColour(value));
            plan = {kNoticeRepaint, L"FontHighlightColor"};
            break;
        case P::kToolTipText:
            // Changes the button's own text; the host's text, which is the one
            // SaveButtonProperties writes, is a separate string.
            stored = Store(properties.toolTipText, AsText(value));
            plan = {{Step::kShowTooltip, Step::kNotice, Step::kRepaint}, L"ToolTipText"};
            break;
        case P::kToolTipTitle:
            stored = Store(properties.toolTipTitle, AsText(value));
            plan = {kNoticeRepaint, L"TooltipTitle"};
            break;
        case P::kToolTipIcon:
            stored = Store(properties.toolTipIcon, AsInteger(value));
            plan = {kNoticeRepaint, L"TooltipIcon"};
            break;
        case P::kToolTipType:
            stored = Store(properties.toolTipType, AsInteger(value));
            plan = {kNoticeRepaint, L"ToolTipType"};
            break;
        case P::kToolTipBackColor:
            stored = Store(properties.toolTipBackColor, AsColour(value));
            plan = {kNoticeRepaint, L"ToolTipBackColor"};
            break;
        case P::kToolTipForeColor:
            stored = Store(properties.toolTipForeColor, AsColour(value));
            plan = {kNoticeRepaint, L"ToolTipForeColor"};
            break;
        case P::kFont:
            stored = Store(properties.font, AsFont(value));
            // The surface must have the new font before the repaint, or the caption would be drawn
            // in the old one.
            plan = {{Step::kApplyFont, Step::kRepaint, Step::kNotice}, L"Font"};
            break;
        case P::kButtonType:
            stored = Store(properties.buttonType, AsInteger(value));
            plan = {kNoticeRepaint, L"ButtonType"};
            break;
        case P::kMousePointer:
            stored = Store(properties.mousePointer, AsShort(value));
            // No repaint follows, since the pointer shape is not part of the button's face.
            plan = {{Step::kApplyPointer, Step::kNotice}, L"MousePointer"};
            break;
        case P::kValue:
            stored = Store(properties.value, AsBoolean(value));
            plan = {kNoticeRepaint, L"Value"};
            break;
        case P::kMaskColor:
            stored = Store(properties.maskColor, AsColour(value));
            plan = {kNoticeRepaint, L"MaskColor"};
            break;
        case P::kUseMaskColor:
            stored = Store(properties.useMaskColor, AsBoolean(value));
            plan = {kNoticeRepaint, L"UseMaskColor"};
            break;
        case P::kRoundedBordersByTheme:
            stored = Store(properties.roundedBordersByTheme, AsBoolean(value));
            plan = {kNoticeRepaint, L"RoundedBordersByTheme"};
            break;
        case P::kRightToLeft:
            // Goes through a boolean instead of Store so that the field holds just 0 or -1: a
            // given 1 reads as on and is kept as -1, where AsInteger would have kept the 1.
            if (const std::optional<bool> on = AsBoolean(value)) {
                properties.rightToLeft = *on ? -1 : 0;
                stored = true;
            }
            plan = {kNoticeRepaint, L"bRTLText"};
            break;
    }
    // Drops the plan filled in above, so a rejected value causes no notice and no repaint.
    if (!stored) return std::nullopt;
    return plan;
}

PropertyValue GetButtonProperty(const ButtonProperties& properties, ButtonProperty which) {
    using P = ButtonProperty;
    // PropertyValue has no unsigned kind, so a colour travels as the signed integer with the same
    // bits. The system reference 0x8000000D reads as -2147483635, and AsColour turns it back into
    // 0x8000000D.
    auto colour = [](ColourProperty c) { return PropertyValue(static_cast<int32_t>(c)); };
    switch (which) {
        case P::kStyle:
            return properties.style;
        case P::kCaption:
            return properties.caption;
        case P::kIcon:
            return properties.icon;
        case P::kIconAlign:
            return properties.iconAlign;
        case P::kIconSize:
            // The variant has no 16-bit kind either; AsShort narrows the number again on the way
            // back.
            return static_cast<int32_t>(properties.iconSize);
        case P::kCaptionAlign:
            return properties.captionAlign;
        case P::kNonThemeStyle:
            return properties.nonThemeStyle;
        case P::kEnabled:
            return properties.enabled;
        case P::kShowFocus:
            return properties.showFocus;
        case P::kUseCustomColors:
            return properties.useCustomColors;
        case P::kBackColor:
            return colour(properties.backColor);
        case P::kHighlightColor:
            return colour(properties.highlightColor);
        case P::kFontColor:
            return colour(properties.fontColor);
        case P::kFontHighlightColor:
            return colour(properties.fontHighlightColor);
        case P::kToolTipText:
            return properties.toolTipText;
        case P::kToolTipTitle:
            return properties.toolTipTitle;
        case P::kToolTipIcon:
            return properties.toolTipIcon;
        case P::kToolTipType:
            return properties.toolTipType;
        case P::kToolTipBackColor:
            return colour(properties.toolTipBackColor);
        case P::kToolTipForeColor:
            return colour(properties.toolTipForeColor);
        case P::kFont:
            return properties.font;
        case P::kButtonType:
            return properties.buttonType;
        case P::kMousePointer:
            return static_cast<int32_t>(properties.mousePointer);
        case P::kValue:
            return properties.value;
        case P::kMaskColor:
            return colour(properties.maskColor);
        case P::kUseMaskColor:
            return properties.useMaskColor;
        case P::kRoundedBordersByTheme:
            return properties.roundedBordersByTheme;
        case P::kRightToLeft:
            // Answers a boolean, not the field's -1. Passing that boolean back to
            // SetButtonProperty gives -1 again, so the round trip holds.
            return properties.RightToLeft();
    }
    return 0;  // not reached: every property is listed
}

}  // namespace pelmora
