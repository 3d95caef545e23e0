/*
 * Table-driven checks of the functions that turn property text into stored values. Each row starts
 * from a known earlier value, calls one function and compares what is stored afterwards, so a
 * rejected text shows as the earlier value surviving. The last test covers the two functions that
 * return a result and keep no earlier value.
 */
#include "activex/upload_control/control/control_properties.h"

#include <gtest/gtest.h>

using namespace pelmora;

TEST(ApplyBlockSizeKb, NumbersInKilobytesWithinThe32BitRange) {
    // The limit lies between two rows: 2097151 * 1024 = 2147482624 still fits in a signed 32-bit
    // number, while 2097152 * 1024 = 2147483648 is one too many.
    struct Case {
        const wchar_t* text;
        SizeWrite write;
        int64_t bytes;  // the value afterwards, from 51200
    } const cases[] = {
        {L"100", SizeWrite::Changed, 102400},
        {L"1.5", SizeWrite::Changed, 2048},  // 2 after rounding halves to even
        {L"2.5", SizeWrite::Changed, 2048},
        {L" 50 ", SizeWrite::Changed, 51200},
        {L"2097151", SizeWrite::Changed, 2147482624},
        {L"2097152", SizeWrite::Overflow, 51200},
        {L"3000000", SizeWrite::Overflow, 51200},
        {L"1e20", SizeWrite::Overflow, 51200},
        {L"big", SizeWrite::Unchanged, 51200},
        {L"", SizeWrite::Unchanged, 51200},
        {L"0", SizeWrite::Unchanged, 51200},
        {L"-4", SizeWrite::Unchanged, 51200},
    };
    for (const Case& c : cases) {
        // Reset for each row, so no row depends on another. " 50 " writes the same 51200 again,
        // and only the returned Changed tells it from a rejected text.
        int64_t bytes = 51200;
        EXPECT_EQ(ApplyBlockSizeKb(c.text, bytes), c.write) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(bytes, c.bytes) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(ApplyAllowedExtensions, KeepsPlainLowerCasePiecesOrTheOldList) {
    // A piece is dropped whole, not cleaned: "g.if" does not become "gif", and the tab inside
    // "tar\tgz" is not at an end, so trimming leaves it and the piece goes.
    struct Case {
        const wchar_t* text;
        const wchar_t* list;
    } const cases[] = {
        {L" JPG | g.if |png ", L"jpg|png"},
        {L" Doc | PDF ", L"doc|pdf"},
        {L"*.doc", L"jpg|gif|png"},
        {L"|", L"jpg|gif|png"},
        {L"", L"jpg|gif|png"},
        {L"mp3||7z", L"mp3|7z"},
        {L"a-b|tar\tgz|zip", L"zip"},
    };
    for (const Case& c : cases) {
        std::wstring list = L"jpg|gif|png";
        ApplyAllowedExtensions(c.text, list);
        EXPECT_EQ(list, c.list) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(ApplyFileType, TakesTheFourKindsInAnyCase) {
    // The text is searched for as one run between bars, so "file|media" passes as neighbours in
    // the list, while "" becomes "||" and "|file" becomes "||file|", which do not occur there.
    struct Case {
        const wchar_t* text;
        bool taken;
        const wchar_t* type;
    } const cases[] = {
        {L"Flash", true, L"flash"}, {L"video", false, L"image"}, {L"file|media", true, L"file|media"},
        {L"", false, L"image"},     {L"IMAGE", true, L"image"},  {L"|file", false, L"image"},
    };
    for (const Case& c : cases) {
        std::wstring type = L"image";
        EXPECT_EQ(ApplyFileType(c.text, type), c.taken);
        EXPECT_EQ(type, c.type) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(ControlLanguageAndMultiFile, ComparedWithCase) {
    EXPECT_EQ(NormaliseControlLanguage(L"zh-cn"), L"zh-cn");
    EXPECT_EQ(NormaliseControlLanguage(L"zh-tw"), L"zh-tw");
    EXPECT_EQ(NormaliseControlLanguage(L"ZH-CN"), L"en");
    EXPECT_EQ(NormaliseControlLanguage(L"de"), L"en");
    EXPECT_FALSE(ParseMultiFile(L"0"));
    EXPECT_TRUE(ParseMultiFile(L"false"));
    EXPECT_TRUE(ParseMultiFile(L""));
    EXPECT_TRUE(ParseMultiFile(L"1"));
}
