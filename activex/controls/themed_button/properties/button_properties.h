#pragma once
// The themed button's properties: their fields, the values of a newly placed control, how each
// setter normalises its value, and what the control does after a property changed (the steps the
// window layer carries out, in order).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "activex/controls/drawing/colour.h"
#include "activex/controls/themed_button/properties/property_set.h"

namespace pelmora {

inline constexpr wchar_t kThemedButtonVersion[] = L"3.7.2";

// Colour properties hold an RGB value or a system colour reference (bit 31 set, low byte the
// index); the button translates them when it draws.
using ColourProperty = uint32_t;

struct ButtonProperties {
    int32_t style = 0;  // 0 to 10 select a face
    std::wstring caption;
    StoredPicture icon;
    int32_t iconAlign = 0;  // 0 centre, 1 left, 2 right, 3 top, 4 bottom
    int16_t iconSize = 0;
    int32_t captionAlign = 0;   // as iconAlign
    int32_t nonThemeStyle = 0;  // kept and stored; no face reads it
    bool enabled = false;
    bool showFocus = false;
    bool useCustomColors = false;
    ColourProperty backColor = 0;
    ColourProperty highlightColor = 0;
    ColourProperty fontColor = 0;
    ColourProperty fontHighlightColor = 0;
    std::wstring toolTipText;
    std::wstring toolTipTitle;
    int32_t toolTipIcon = 0;  // 0 none, 1 information, 2 warning, 3 error
    int32_t toolTipType = 0;  // 1 balloon, any other value plain
    ColourProperty toolTipBackColor = 0;
    ColourProperty toolTipForeColor = 0;
    int32_t buttonType = 0;  // 1 toggle button, any other value push button
    bool value = false;      // on/off of a toggle button
    ColourProperty maskColor = 0;
    bool useMaskColor = false;
    bool roundedBordersByTheme = false;  // kept and stored; no face reads it
    int32_t rightToLeft = 0;             // 0, or -1 for right-to-left reading
    StoredFont font;                     // the surface's font
    int16_t mousePointer = 0;            // the host's pointer shape code (0 the default)

    bool Toggle() const { return buttonType == 1; }
    bool RightToLeft() const { return rightToLeft != 0; }
};

// A control placed by its host without a stored set: style 0, the host's name for it as caption,
// icon size 16, enabled, its four colours the system's button face, highlight and button text (as
// RGB), balloon tooltips, icon on the left; the rest 0, off or empty; font Verdana 8.25 pt.
ButtonProperties NewButtonProperties(const std::wstring& hostName, const SystemColours& system);

// The properties, numbered in the control's member order.
enum class ButtonProperty : int32_t {
    kStyle = 4,
    kCaption,
    kIcon,
    kIconAlign,
    kIconSize,
    kCaptionAlign,
    kNonThemeStyle,
    kEnabled,
    kShowFocus,
    kUseCustomColors,
    kBackColor,
    kHighlightColor,
    kFontColor,
    kFontHighlightColor,
    kToolTipText,
    kToolTipTitle,
    kToolTipIcon,
    kToolTipType,
    kToolTipBackColor,
    kToolTipForeColor,
    kFont,
    kButtonType,
    kMousePointer,
    kValue,
    kMaskColor,
    kUseMaskColor,
    kRoundedBordersByTheme,
    kRightToLeft,
};

// What the control does after storing a new value, in order.
enum class SetterStep {
    kNotice,              // tell the host that the stored set changed, under SetterPlan::notice
    kLayout,              // caption layout and window region
    kRepaint,             //
    kStateNormal,         // the look goes back to normal
    kMatchWindowEnabled,  // the window is enabled or disabled to match the property
    kShowTooltip,         // the tooltip takes the new text (while the pointer is over the button)
    kApplyFont,           // the surface takes the font
    kApplyPointer,        // the surface takes the pointer shape
};

struct SetterPlan {
    std::vector<SetterStep> steps;
    std::wstring_view notice;  // the name the host is told
};

// Stores `value` in the property and answers the steps that follow. Nothing changes and nothing
// follows when the value is of the wrong kind or does not fit (a 16-bit property given 40000).
std::optional<SetterPlan> SetButtonProperty(ButtonProperties& properties, ButtonProperty which,
                                            const PropertyValue& value);

// The property's value: integers, booleans (right-to-left reads true for any stored value but 0),
// colours as their 32-bit pattern, texts, the font and the picture.
PropertyValue GetButtonProperty(const ButtonProperties& properties, ButtonProperty which);

}  // namespace pelmora
