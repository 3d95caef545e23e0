/*
 * Turns the button's properties into a set of named values and back. One table gives each name its
 * property, its rule for being written and the value that stands in when it is missing; saving
 * walks that table, and loading walks a separate list of names and looks each one up in it. The
 * tooltip text is the exception to the plain path: it is saved from the host's string, and loading
 * hands it back to the host. System colours come in as an argument, so colour defaults are worked
 * out afresh on each call.
 */
#include "activex/controls/themed_button/properties/button_persistence.h"

#include <optional>

namespace pelmora {

namespace {

// Decides whether saving may leave a name out. A name left out must read back acceptably through
// its fallback: kUnlessDefault compares with that very fallback, so both directions agree as long
// as the system colours are the same. kUnlessEmpty serves the caption, which has no fallback, so
// loading a set without it keeps the current caption.
enum class Written {
    kUnlessDefault,
    kAlways,
    kUnlessEmpty,
};

// One stored name. `fallback` is what a missing name reads as and, for kUnlessDefault, the value
// left out when writing; none keeps the current value.
struct StoredName {
    const wchar_t* name;
    ButtonProperty property;
    Written written;
    // A function rather than a value because some defaults are system colours, known only when
    // saving or loading runs. A back colour equal to the button face is left out, and on loading
    // becomes the button face of the colours passed then, which may differ.
    std::optional<PropertyValue> (*fallback)(const SystemColours&);
};

using P = ButtonProperty;
using Fallback = std::optional<PropertyValue>;

// Colours are held as int32_t, so a fallback colour has the same type as the plain number
// fallbacks in the table.
PropertyValue Colour(Rgb rgb) { return static_cast<int32_t>(rgb); }

// In writing order.
const StoredName kStoredNames[] = {
    {L"Icon", P::kIcon, Written::kAlways, [](const SystemColours&) -> Fallback { return StoredPicture{}; }},
    {L"Style", P::kStyle, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 3; }},
    {L"Caption", P::kCaption, Written::kUnlessEmpty, [](const SystemColours&) -> Fallback { return {}; }},
    {L"IconSize", P::kIconSize, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 16; }},
    {L"IconAlign", P::kIconAlign, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 1; }},
    {L"CaptionAlign", P::kCaptionAlign, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 0; }},
    {L"iNonThemeStyle", P::kNonThemeStyle, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 5; }},
    {L"Enabled", P::kEnabled, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return true; }},
    {L"ShowFocus", P::kShowFocus, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return false; }},
    {L"USeCustomColors", P::kUseCustomColors, Written::kUnlessDefault,
     [](const SystemColours&) -> Fallback { return false; }},
    {L"BackColor", P::kBackColor, Written::kUnlessDefault,
     [](const SystemColours& s) -> Fallback { return Colour(s.buttonFace); }},
    {L"HighlightColor", P::kHighlightColor, Written::kUnlessDefault,
     [](const SystemColours& s) -> Fallback { return Colour(s.highlight); }},
    {L"FontColor", P::kFontColor, Written::kUnlessDefault,
     [](const SystemColours& s) -> Fallback { return Colour(s.buttonText); }},
    {L"FontHighlightColor", P::kFontHighlightColor, Written::kUnlessDefault,
     [](const SystemColours& s) -> Fallback { return Colour(s.buttonText); }},
    {L"ToolTipText", P::kToolTipText, Written::kAlways,
     [](const SystemColours&) -> Fallback { return std::wstring(); }},
    {L"ToolTipTitle", P::kToolTipTitle, Written::kAlways,
     [](const SystemColours&) -> Fallback { return std::wstring(); }},
    {L"ToolTipIcon", P::kToolTipIcon, Written::kAlways, [](const SystemColours&) -> Fallback { return 0; }},
    {L"ToolTipType", P::kToolTipType, Written::kAlways, [](const SystemColours&) -> Fallback { return 1; }},
    {L"ttBackColor", P::kToolTipBackColor, Written::kUnlessDefault,
     [](const SystemColours& s) -> Fallback { return Colour(s.tooltipBack); }},
    {L"ttForeColor", P::kToolTipForeColor, Written::kUnlessDefault,
     [](const SystemColours& s) -> Fallback { return Colour(s.tooltipText); }},
    {L"Font", P::kFont, Written::kAlways, [](const SystemColours&) -> Fallback { return {}; }},
    {L"ButtonType", P::kButtonType, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 0; }},
    {L"Value", P::kValue, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return false; }},
    {L"MaskColor", P::kMaskColor, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 0xC0C0C0; }},
    {L"UseMaskColor", P::kUseMaskColor, Written::kUnlessDefault,
     [](const SystemColours&) -> Fallback { return false; }},
    {L"MousePointer", P::kMousePointer, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 0; }},
    {L"RoundedBordersByTheme", P::kRoundedBordersByTheme, Written::kUnlessDefault,
     [](const SystemColours&) -> Fallback { return true; }},
    {L"bRTLText", P::kRightToLeft, Written::kUnlessDefault, [](const SystemColours&) -> Fallback { return 0; }},
};

// The loading order differs from the writing order in a few places.
const wchar_t* const kLoadingOrder[] = {
    L"Icon",
    L"Style",
    L"Caption",
    L"IconSize",
    L"CaptionAlign",
    L"IconAlign",
    L"iNonThemeStyle",
    L"Enabled",
    L"ShowFocus",
    L"USeCustomColors",
    L"BackColor",
    L"HighlightColor",
    L"FontColor",
    L"FontHighlightColor",
    L"ToolTipText",
    L"Tooltiptitle",
    L"ToolTipIcon",
    L"ToolTipType",
    L"ttBackColor",
    L"ttForeColor",
    L"Font",
    L"ButtonType",
    L"Value",
    L"UseMaskColor",
    L"MaskColor",
    L"MousePointer",
    L"RoundedBordersByTheme",
    L"bRTLText",
};

// Finds the table entry by SamePropertyName and not by plain comparison, because the loading list
// spells one name "Tooltiptitle" where the table has "ToolTipTitle". A name added to the loading
// list needs a table entry too, or it would end at the Icon entry below; a name added to the table
// alone would be written but not loaded.
const StoredName& Named(const wchar_t* name) {
    for (const StoredName& stored : kStoredNames)
        if (SamePropertyName(stored.name, name)) return stored;
    return kStoredNames[0];  // not reached: every loaded name is in the table
}

// The value as it is stored: right-to-left as 0 or -1, everything else as its getter answers it.
PropertyValue StoredValue(const ButtonProperties& properties, ButtonProperty property) {
    // Any value other than 0 is stored as -1, so 1 and 2 both read back as -1. The table's
    // fallback of 0 matches the other case, which is therefore left out when writing.
    if (property == P::kRightToLeft) return properties.rightToLeft != 0 ? -1 : 0;
    return GetButtonProperty(properties, property);
}

}  // namespace

PropertySet SaveButtonProperties(const ButtonProperties& properties, const std::wstring& hostTooltipText,
                                 const SystemColours& system) {
    PropertySet set;
    for (const StoredName& stored : kStoredNames) {
        // The tooltip text comes from the host's string, so properties.toolTipText is not
        // consulted here even when the two differ.
        const PropertyValue value = stored.property == P::kToolTipText ? PropertyValue(hostTooltipText)
                                                                       : StoredValue(properties, stored.property);
        // Inside this switch, continue goes on to the next name and so leaves this one out, while
        // break leads to the Write below.
        switch (stored.written) {
            case Written::kAlways:
                break;
            case Written::kUnlessEmpty:
                // A value that is not text gives a null pointer and is written.
                if (const std::wstring* text = AsText(value); text && text->empty()) continue;
                break;
            case Written::kUnlessDefault:
                // The fallback is an optional, and an empty one never equals a value, so a name
                // without a fallback would be written under this rule. Style 3, for example,
                // equals its fallback and is left out; style 4 is written.
                if (value == stored.fallback(system)) continue;
                break;
        }
        set.Write(stored.name, value);
    }
    return set;
}

void LoadButtonProperties(const PropertySet& stored, const SystemColours& system, ButtonProperties& properties,
                          std::wstring& hostTooltipText) {
    // Properties are set one at a time in list order, and those already set are not taken back
    // when a later one is skipped.
    for (const wchar_t* name : kLoadingOrder) {
        const StoredName& entry = Named(name);
        const PropertyValue* found = stored.Find(name);
        // A stored value wins even if it later proves to be of the wrong kind; the fallback is for
        // a missing name and is not tried a second time. A missing icon therefore becomes an empty
        // picture, not the current one.
        const std::optional<PropertyValue> value =
            found ? std::optional<PropertyValue>(*found) : entry.fallback(system);
        if (!value) continue;                                                  // the current caption or font stays
        if (!SetButtonProperty(properties, entry.property, *value)) continue;  // wrong kind: skipped
        // Runs after a successful set, so the host receives the text as the properties now hold
        // it. With no stored text the fallback is an empty string, which goes the same way.
        if (entry.property == P::kToolTipText) hostTooltipText = properties.toolTipText;
    }
}

}  // namespace pelmora
