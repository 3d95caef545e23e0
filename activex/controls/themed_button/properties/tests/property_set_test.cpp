/*
 * Exercises the store of named values and the functions that convert them. A value is found again
 * under its name in any mix of letter case and keeps its place when it is written again. The As
 * functions then read it, answering nullopt or a null pointer where its kind or size does not fit.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/properties/property_set.h"

using namespace pelmora;

TEST(PropertySet, NamesMatchWithoutRegardToCase) {
    PropertySet set;
    set.Write(L"ToolTipTitle", std::wstring(L"first"));
    set.Write(L"Style", 5);
    for (const wchar_t* name : {L"ToolTipTitle", L"Tooltiptitle", L"tooltiptitle", L"TOOLTIPTITLE"}) {
        const PropertyValue* found = set.Find(name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, PropertyValue(std::wstring(L"first")));
    }
    // One letter short, then one too many: a prefix is not a match in either direction.
    EXPECT_EQ(set.Find(L"ToolTipTitl"), nullptr);
    EXPECT_EQ(set.Find(L"ToolTipTitles"), nullptr);
    EXPECT_EQ(set.Find(L""), nullptr);
    // Only A-Z fold: other characters must be equal.
    EXPECT_FALSE(SamePropertyName(L"\x00C4", L"\x00E4"));
    EXPECT_TRUE(SamePropertyName(L"bRTLText", L"BRTLTEXT"));
}

TEST(PropertySet, WritingANameAgainReplacesItsValueInPlace) {
    PropertySet set;
    set.Write(L"Icon", StoredPicture{});
    set.Write(L"Style", 3);
    // STYLE finds the entry written as Style, so 3 becomes 5 while the position and the first
    // spelling stay.
    set.Write(L"STYLE", 5);
    ASSERT_EQ(set.Entries().size(), 2u);
    EXPECT_EQ(set.Entries()[1].first, L"Style");
    EXPECT_EQ(set.Entries()[1].second, PropertyValue(5));
}

TEST(PropertySet, ValuesConvertAsTheHostConvertsThem) {
    const PropertyValue integer = 7, zero = 0, negative = -40000, big = 40000, on = true, off = false,
                        text = std::wstring(L"12"), colour = static_cast<int32_t>(0x8000000Fu);
    EXPECT_EQ(AsInteger(integer), 7);
    // True converts to -1, not to the 1 that C++ would give.
    EXPECT_EQ(AsInteger(on), -1);
    EXPECT_EQ(AsInteger(off), 0);
    EXPECT_EQ(AsInteger(text), std::nullopt);  // a text is never read as a number
    EXPECT_EQ(AsShort(integer), int16_t{7});
    EXPECT_EQ(AsShort(big), std::nullopt);  // does not fit 16 bits
    EXPECT_EQ(AsShort(negative), std::nullopt);
    EXPECT_EQ(AsShort(on), int16_t{-1});
    EXPECT_EQ(AsBoolean(on), true);
    EXPECT_EQ(AsBoolean(integer), true);
    EXPECT_EQ(AsBoolean(zero), false);
    EXPECT_EQ(AsBoolean(text), std::nullopt);
    EXPECT_EQ(AsColour(colour), 0x8000000Fu);  // a system colour keeps its top bit
    // Refused although AsInteger takes the same value: its -1 would otherwise pass for the colour
    // 0xFFFFFFFF.
    EXPECT_EQ(AsColour(on), std::nullopt);
    EXPECT_NE(AsText(text), nullptr);
    EXPECT_EQ(AsText(integer), nullptr);
    EXPECT_EQ(AsFont(integer), nullptr);
    EXPECT_EQ(AsPicture(text), nullptr);
}
