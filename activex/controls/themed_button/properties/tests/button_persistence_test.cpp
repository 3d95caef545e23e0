/*
 * Checks saving and loading of the button's stored set against each other and against hand-written
 * sets. The tests build a control with NewButtonProperties for a made-up set of system colours,
 * pass it through SaveButtonProperties or LoadButtonProperties, and compare names, order and field
 * values. The fixtures hold no shared state, so the tests can run in any order. Starting values
 * are often picked to differ from the loading defaults, which tells a kept value from a defaulted
 * one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "activex/controls/themed_button/properties/button_persistence.h"

using namespace pelmora;

namespace {

// The five colours differ from one another, so a field filled from the wrong system colour shows
// up. Another `face` stands for a second machine.
SystemColours Machine(Rgb face = 0x00D8E9EC) {
    SystemColours system;
    system.buttonFace = face;
    system.highlight = 0x00C56A31;
    system.buttonText = 0x00010203;
    system.tooltipBack = 0x00E1FFFF;
    system.tooltipText = 0x00040506;
    return system;
}

std::vector<std::wstring> Names(const PropertySet& set) {
    std::vector<std::wstring> names;
    for (const auto& entry : set.Entries()) names.push_back(entry.first);
    return names;
}

// A function that returns a value cannot use ASSERT_NE, so a missing name is recorded as a failure
// and a marker text is returned instead of following the null pointer.
PropertyValue ValueOf(const PropertySet& set, const wchar_t* name) {
    const PropertyValue* found = set.Find(name);
    EXPECT_NE(found, nullptr) << "no value under the name";
    return found ? *found : PropertyValue(std::wstring(L"<missing>"));
}

// The stored set of the capture prompt's start button.
PropertySet StartButtonSet() {
    PropertySet set;
    set.Write(L"Icon", StoredPicture{});
    set.Write(L"Style", 5);
    set.Write(L"Caption", std::wstring(L"\x5F00\x59CB\x622A\x5C4F"));
    set.Write(L"ToolTipText", std::wstring());
    set.Write(L"ToolTipTitle", std::wstring());
    set.Write(L"ToolTipIcon", 0);
    set.Write(L"ToolTipType", 1);
    // The text colour is stored as 0 while ttBackColor is absent, so one set covers both a stored
    // zero and a missing name.
    set.Write(L"ttForeColor", 0);
    // 90000 is 9 pt; the three style flags left out of the braces stay off.
    set.Write(L"Font", StoredFont{L"\x5B8B\x4F53", 90000, 400, 134});
    set.Write(L"MaskColor", 0);
    set.Write(L"RoundedBordersByTheme", false);
    return set;
}

}  // namespace

TEST(ButtonPersistence, ANewControlWritesWhatDiffersFromTheDefaultsInTableOrder) {
    const SystemColours system = Machine();
    ButtonProperties p = NewButtonProperties(L"ucButton1", system);
    const PropertySet set = SaveButtonProperties(p, L"", system);
    // Style 0, iNonThemeStyle 0, the two tooltip colours 0, MaskColor 0 and rounded borders off
    // differ from what a missing name reads as, so they are written.
    const std::vector<std::wstring> expected{L"Icon",
                                             L"Style",
                                             L"Caption",
                                             L"iNonThemeStyle",
                                             L"ToolTipText",
                                             L"ToolTipTitle",
                                             L"ToolTipIcon",
                                             L"ToolTipType",
                                             L"ttBackColor",
                                             L"ttForeColor",
                                             L"Font",
                                             L"MaskColor",
                                             L"RoundedBordersByTheme"};
    // Compares spelling and order exactly, unlike Find, which ignores case. IconSize, IconAlign,
    // Enabled and the four button colours are absent because a new control already has the values
    // their missing names read as.
    EXPECT_EQ(Names(set), expected);
    EXPECT_EQ(ValueOf(set, L"Style"), PropertyValue(0));
    EXPECT_EQ(ValueOf(set, L"Caption"), PropertyValue(std::wstring(L"ucButton1")));
    EXPECT_EQ(ValueOf(set, L"ToolTipType"), PropertyValue(1));
    EXPECT_EQ(ValueOf(set, L"RoundedBordersByTheme"), PropertyValue(false));
    EXPECT_EQ(ValueOf(set, L"Font"), PropertyValue(StoredFont{}));
}

TEST(ButtonPersistence, AnEmptySetReadsTheDefaultsAndKeepsCaptionAndFont) {
    const SystemColours system = Machine();
    ButtonProperties p = NewButtonProperties(L"ucButton1", system);
    // Neither the name nor the size (10 pt) is that of StoredFont's defaults, so a load that reset
    // the font would be noticed.
    p.font = StoredFont{L"Arial", 100000};
    // Not empty beforehand, so the check below proves that a missing tooltip text clears the
    // host's string.
    std::wstring hostText = L"old";
    LoadButtonProperties(PropertySet{}, system, p, hostText);
    // The new control had style 0; 3 is what a missing name reads as.
    EXPECT_EQ(p.style, 3);
    EXPECT_EQ(p.caption, L"ucButton1");
    EXPECT_EQ(p.font.name, L"Arial");
    EXPECT_EQ(p.iconSize, 16);
    EXPECT_EQ(p.iconAlign, 1);
    EXPECT_EQ(p.nonThemeStyle, 5);
    EXPECT_TRUE(p.enabled);
    EXPECT_EQ(p.backColor, system.buttonFace);
    EXPECT_EQ(p.fontHighlightColor, system.buttonText);
    EXPECT_EQ(p.toolTipBackColor, system.tooltipBack);
    EXPECT_EQ(p.toolTipForeColor, system.tooltipText);
    EXPECT_EQ(p.toolTipType, 1);
    EXPECT_EQ(p.maskColor, 0xC0C0C0u);
    EXPECT_TRUE(p.roundedBordersByTheme);
    EXPECT_EQ(p.rightToLeft, 0);
    EXPECT_EQ(hostText, L"");
    EXPECT_EQ(p.toolTipText, L"");
}

TEST(ButtonPersistence, TheStartButtonsSetLoadsItsLook) {
    const SystemColours system = Machine();
    ButtonProperties p = NewButtonProperties(L"cmdOk", system);
    std::wstring hostText;
    LoadButtonProperties(StartButtonSet(), system, p, hostText);
    EXPECT_EQ(p.style, 5);
    EXPECT_EQ(p.caption, L"\x5F00\x59CB\x622A\x5C4F");
    EXPECT_EQ(p.font.charset, 134);
    EXPECT_EQ(p.toolTipType, 1);
    EXPECT_EQ(p.toolTipForeColor, 0u);                  // stored black: the system's text colour stays
    EXPECT_EQ(p.toolTipBackColor, system.tooltipBack);  // not stored: the system's background
    EXPECT_EQ(p.maskColor, 0u);
    EXPECT_FALSE(p.roundedBordersByTheme);
}

TEST(ButtonPersistence, WhatIsSavedLoadsBackTheSame) {
    const SystemColours system = Machine();
    ButtonProperties p = NewButtonProperties(L"b", system);
    p.style = 10;
    p.caption = L"&Go";
    p.icon = StoredPicture{0x1234, 0};
    p.iconAlign = 4;
    p.iconSize = 24;
    p.captionAlign = 2;
    p.nonThemeStyle = 1;
    p.enabled = false;
    p.showFocus = true;
    p.useCustomColors = true;
    p.backColor = 0x010101;
    // A system colour reference: the top bit is set and the low byte 0x0D is index 13. It is
    // negative as a stored integer, so this covers the cast in both directions.
    p.highlightColor = 0x8000000D;
    p.fontColor = 0x030303;
    p.fontHighlightColor = 0x040404;
    p.toolTipTitle = L"Title";
    p.toolTipIcon = 2;
    p.toolTipType = 0;
    p.toolTipBackColor = 0x050505;
    p.toolTipForeColor = 0x060606;
    p.font = StoredFont{L"Tahoma", 120000, 700, 1, true, true, false};
    p.buttonType = 1;
    p.value = true;
    p.maskColor = 0xFF00FF;
    p.useMaskColor = true;
    p.mousePointer = 11;
    // Also what a missing name reads as, so it is left out of the saved set and comes back through
    // the default; the new control it is loaded into starts with false.
    p.roundedBordersByTheme = true;
    p.rightToLeft = -1;
    // The button's own tooltip text is still empty here, so the text found after loading must have
    // come from the host's string.
    const PropertySet saved = SaveButtonProperties(p, L"host tip", system);

    ButtonProperties loaded = NewButtonProperties(L"other", system);
    std::wstring hostText;
    LoadButtonProperties(saved, system, loaded, hostText);
    EXPECT_EQ(hostText, L"host tip");
    EXPECT_EQ(loaded.toolTipText, L"host tip");
    // Saving again covers the fields that have no check of their own: entries must match in name,
    // kind, value and order.
    EXPECT_EQ(SaveButtonProperties(loaded, hostText, system).Entries(), saved.Entries());
    EXPECT_EQ(loaded.caption, L"&Go");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(loaded.icon, (StoredPicture{0x1234, 0}));
    EXPECT_EQ(loaded.highlightColor, 0x8000000Du);
    EXPECT_EQ(loaded.font, p.font);
    EXPECT_EQ(loaded.mousePointer, 11);
    EXPECT_FALSE(loaded.enabled);
    EXPECT_TRUE(loaded.value);
}

TEST(ButtonPersistence, EdgesOfTheStoredNames) {
    const SystemColours system = Machine();

    // The title loads under any case of its name.
    for (const wchar_t* name : {L"tooltiptitle", L"ToolTipTitle", L"Tooltiptitle"}) {
        // The characters at 0 and 4 are enough to tell the three spellings apart: t and t, T and
        // T, T and t.
        SCOPED_TRACE(testing::Message() << "case " << name[0] << name[4]);
        PropertySet set;
        set.Write(name, std::wstring(L"T"));
        ButtonProperties p = NewButtonProperties(L"b", system);
        std::wstring hostText;
        LoadButtonProperties(set, system, p, hostText);
        EXPECT_EQ(p.toolTipTitle, L"T");
    }

    // A face colour equal to this machine's is left out and loads as the next machine's face.
    ButtonProperties p = NewButtonProperties(L"b", system);
    const PropertySet saved = SaveButtonProperties(p, L"", system);
    EXPECT_EQ(saved.Find(L"BackColor"), nullptr);
    EXPECT_EQ(saved.Find(L"IconSize"), nullptr);  // 16 is the default although stored as 32 bits
    const SystemColours other = Machine(0x00C0C0C0);
    ButtonProperties there = NewButtonProperties(L"b", other);
    // Overwrites the face colour the new control already had, so the check passes only if loading
    // really sets the default.
    there.backColor = 0x00123456;
    std::wstring hostText;
    LoadButtonProperties(saved, other, there, hostText);
    EXPECT_EQ(there.backColor, 0x00C0C0C0u);

    // Right-to-left is stored as -1 under its own name.
    p.rightToLeft = -1;
    // The comparison covers the kind as well as the value: a stored boolean true would not equal
    // the integer -1.
    EXPECT_EQ(ValueOf(SaveButtonProperties(p, L"", system), L"bRTLText"), PropertyValue(-1));
    // Writing the caption is skipped when it is empty.
    p.caption.clear();
    // Loading such a set leaves the caption of the receiving control as it is.
    EXPECT_EQ(SaveButtonProperties(p, L"", system).Find(L"Caption"), nullptr);
}

TEST(ButtonPersistence, AValueOfTheWrongKindIsSkippedAndTheRestLoads) {
    const SystemColours system = Machine();
    PropertySet set;
    set.Write(L"Style", std::wstring(L"five"));
    set.Write(L"IconSize", 70000);  // does not fit 16 bits
    set.Write(L"Caption", 12);
    set.Write(L"ToolTipText", 3);
    set.Write(L"Enabled", false);
    set.Write(L"bRTLText", 1);  // a stored on that is not -1 is still on, and kept as -1
    ButtonProperties p = NewButtonProperties(L"b", system);
    // Style 7 and icon size 20 differ from the defaults 3 and 16, so a skipped value can be told
    // from one read as missing.
    p.style = 7;
    p.iconSize = 20;
    p.toolTipText = L"kept";
    std::wstring hostText = L"kept";
    LoadButtonProperties(set, system, p, hostText);
    EXPECT_EQ(p.style, 7);
    EXPECT_EQ(p.iconSize, 20);
    EXPECT_EQ(p.caption, L"b");
    EXPECT_EQ(p.toolTipText, L"kept");
    EXPECT_EQ(hostText, L"kept");
    EXPECT_FALSE(p.enabled);
    EXPECT_EQ(p.rightToLeft, -1);
    EXPECT_EQ(p.nonThemeStyle, 5);  // later names still load
}
