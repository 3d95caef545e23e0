#include "activex/controls/themed_button/properties/button_properties.h"

namespace pelmora {

ButtonProperties NewButtonProperties(const std::wstring& hostName, const SystemColours& system) {
    ButtonProperties p;
    p.style = 0;
    p.caption = hostName;
    p.iconSize = 16;
    p.enabled = true;
    p.backColor = system.buttonFace;
    p.highlightColor = system.highlight;
    p.fontColor = system.buttonText;
    p.fontHighlightColor = system.buttonText;
    p.toolTipType = 1;
    p.captionAlign = 0;
    p.iconAlign = 1;
    return p;
}

namespace {

using Step = SetterStep;

const std::vector<Step> kNoticeLayoutRepaint{Step::kNotice, Step::kLayout, Step::kRepaint};
const std::vector<Step> kNoticeRepaint{Step::kNotice, Step::kRepaint};

// Stores a converted value in `field` when the conversion gives one.
template <typename Field, typename Converted>
bool Store(Field& field, const std::optional<Converted>& converted) {
    if (!converted) return false;
    field = static_cast<Field>(*converted);
    return true;
}

template <typename Field, typename Converted>
bool Store(Field& field, const Converted* converted) {
    if (!converted) return false;
    field = *converted;
    return true;
}

}  // namespace

std::optional<SetterPlan> SetButtonProperty(ButtonProperties& p, ButtonProperty which, const PropertyValue& value) {
    using P = ButtonProperty;
    bool stored = false;
    SetterPlan plan;
    switch (which) {
        case P::kStyle:
            stored = Store(p.style, AsInteger(value));
            // The layout depends on the margin the new style's repaint sets: both run twice.
            plan = {{Step::kNotice, Step::kLayout, Step::kRepaint, Step::kLayout, Step::kRepaint}, L"Style"};
            break;
        case P::kCaption:
            stored = Store(p.caption, AsText(value));
            plan = {kNoticeLayoutRepaint, L"Caption"};
            break;
        case P::kIcon:
            stored = Store(p.icon, AsPicture(value));
            plan = {kNoticeLayoutRepaint, L"Icon"};
            break;
        case P::kIconAlign:
            stored = Store(p.iconAlign, AsInteger(value));
            plan = {kNoticeLayoutRepaint, L"IconAlign"};
            break;
        case P::kIconSize:
            stored = Store(p.iconSize, AsShort(value));
            plan = {kNoticeLayoutRepaint, L"IconSize"};
            break;
        case P::kCaptionAlign:
            stored = Store(p.captionAlign, AsInteger(value));
            plan = {kNoticeLayoutRepaint, L"CaptionAlign"};
            break;
        case P::kNonThemeStyle:
            stored = Store(p.nonThemeStyle, AsInteger(value));
            plan = {kNoticeLayoutRepaint, L"NonThemeStyle"};
            break;
        case P::kEnabled:
            stored = Store(p.enabled, AsBoolean(value));
            plan = {{Step::kStateNormal, Step::kRepaint, Step::kNotice, Step::kMatchWindowEnabled}, L"Enabled"};
            break;
        case P::kShowFocus:
            stored = Store(p.showFocus, AsBoolean(value));
            plan = {kNoticeRepaint, L"ShowFocus"};
            break;
        case P::kUseCustomColors:
            stored = Store(p.useCustomColors, AsBoolean(value));
            plan = {kNoticeRepaint, L"UseCustomColors"};
            break;
        case P::kBackColor:
            stored = Store(p.backColor, AsColour(value));
            plan = {kNoticeRepaint, L"BackColor"};
            break;
        case P::kHighlightColor:
            stored = Store(p.highlightColor, AsColour(value));
            plan = {kNoticeRepaint, L"HighlightColor"};
            break;
        case P::kFontColor:
            stored = Store(p.fontColor, AsColour(value));
            plan = {kNoticeRepaint, L"FontColor"};
            break;
        case P::kFontHighlightColor:
            stored = Store(p.fontHighlightColor, AsColour(value));
            plan = {kNoticeRepaint, L"FontHighlightColor"};
            break;
        case P::kToolTipText:
            stored = Store(p.toolTipText, AsText(value));
            plan = {{Step::kShowTooltip, Step::kNotice, Step::kRepaint}, L"ToolTipText"};
            break;
        case P::kToolTipTitle:
            stored = Store(p.toolTipTitle, AsText(value));
            plan = {kNoticeRepaint, L"TooltipTitle"};
            break;
        case P::kToolTipIcon:
            stored = Store(p.toolTipIcon, AsInteger(value));
            plan = {kNoticeRepaint, L"TooltipIcon"};
            break;
        case P::kToolTipType:
            stored = Store(p.toolTipType, AsInteger(value));
            plan = {kNoticeRepaint, L"ToolTipType"};
            break;
        case P::kToolTipBackColor:
            stored = Store(p.toolTipBackColor, AsColour(value));
            plan = {kNoticeRepaint, L"ToolTipBackColor"};
            break;
        case P::kToolTipForeColor:
            stored = Store(p.toolTipForeColor, AsColour(value));
            plan = {kNoticeRepaint, L"ToolTipForeColor"};
            break;
        case P::kFont:
            stored = Store(p.font, AsFont(value));
            plan = {{Step::kApplyFont, Step::kRepaint, Step::kNotice}, L"Font"};
            break;
        case P::kButtonType:
            stored = Store(p.buttonType, AsInteger(value));
            plan = {kNoticeRepaint, L"ButtonType"};
            break;
        case P::kMousePointer:
            stored = Store(p.mousePointer, AsShort(value));
            plan = {{Step::kApplyPointer, Step::kNotice}, L"MousePointer"};
            break;
        case P::kValue:
            stored = Store(p.value, AsBoolean(value));
            plan = {kNoticeRepaint, L"Value"};
            break;
        case P::kMaskColor:
            stored = Store(p.maskColor, AsColour(value));
            plan = {kNoticeRepaint, L"MaskColor"};
            break;
        case P::kUseMaskColor:
            stored = Store(p.useMaskColor, AsBoolean(value));
            plan = {kNoticeRepaint, L"UseMaskColor"};
            break;
        case P::kRoundedBordersByTheme:
            stored = Store(p.roundedBordersByTheme, AsBoolean(value));
            plan = {kNoticeRepaint, L"RoundedBordersByTheme"};
            break;
        case P::kRightToLeft:
            if (const std::optional<bool> on = AsBoolean(value)) {
                p.rightToLeft = *on ? -1 : 0;
                stored = true;
            }
            plan = {kNoticeRepaint, L"bRTLText"};
            break;
    }
    if (!stored) return std::nullopt;
    return plan;
}

PropertyValue GetButtonProperty(const ButtonProperties& p, ButtonProperty which) {
    using P = ButtonProperty;
    auto colour = [](ColourProperty c) { return PropertyValue(static_cast<int32_t>(c)); };
    switch (which) {
        case P::kStyle:
            return p.style;
        case P::kCaption:
            return p.caption;
        case P::kIcon:
            return p.icon;
        case P::kIconAlign:
            return p.iconAlign;
        case P::kIconSize:
            return static_cast<int32_t>(p.iconSize);
        case P::kCaptionAlign:
            return p.captionAlign;
        case P::kNonThemeStyle:
            return p.nonThemeStyle;
        case P::kEnabled:
            return p.enabled;
        case P::kShowFocus:
            return p.showFocus;
        case P::kUseCustomColors:
            return p.useCustomColors;
        case P::kBackColor:
            return colour(p.backColor);
        case P::kHighlightColor:
            return colour(p.highlightColor);
        case P::kFontColor:
            return colour(p.fontColor);
        case P::kFontHighlightColor:
            return colour(p.fontHighlightColor);
        case P::kToolTipText:
            return p.toolTipText;
        case P::kToolTipTitle:
            return p.toolTipTitle;
        case P::kToolTipIcon:
            return p.toolTipIcon;
        case P::kToolTipType:
            return p.toolTipType;
        case P::kToolTipBackColor:
            return colour(p.toolTipBackColor);
        case P::kToolTipForeColor:
            return colour(p.toolTipForeColor);
        case P::kFont:
            return p.font;
        case P::kButtonType:
            return p.buttonType;
        case P::kMousePointer:
            return static_cast<int32_t>(p.mousePointer);
        case P::kValue:
            return p.value;
        case P::kMaskColor:
            return colour(p.maskColor);
        case P::kUseMaskColor:
            return p.useMaskColor;
        case P::kRoundedBordersByTheme:
            return p.roundedBordersByTheme;
        case P::kRightToLeft:
            return p.RightToLeft();
    }
    return 0;  // not reached: every property is listed
}

}  // namespace pelmora
