// The Page Settings page's rules: form matching, sizes in millimetres, what Apply writes.
#include "drv/printui/paper_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pelmora::printui {
namespace {

TEST(PaperSize, FixedListHasThirtyDistinctNames) {
    const auto& names = FixedFormNames();
    EXPECT_EQ(names.size(), 30u);
    // A set drops duplicates, so equal sizes mean that every name is distinct.
    EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()).size(), names.size());
    // A blank sorts before letters; being less than the smallest name puts the custom entry ahead
    // of them all.
    EXPECT_LT(std::wstring(kCustomSizeEntry), *std::min_element(names.begin(), names.end()));
}

// The limit lies between 210009 and 210010 thousandths: integer division by 10 gives 21000 and
// 21001, and the paper's 2100 tenths make 21000. The last row shows that two absent sizes match as
// well, so a match alone does not prove that the paper has a size.
TEST(PaperSize, FormMatchesInHundredthsOfAMillimetre) {
    const struct {
        const char* name;
        FormSize form;
        int16_t width, length;
        bool matches;
    } cases[] = {
        {"A4", {210000, 297000}, 2100, 2970, true},
        {"A4 turned", {297000, 210000}, 2100, 2970, false},
        {"Letter", {215900, 279400}, 2159, 2794, true},
        {"thousandths below a hundredth are ignored", {210009, 297009}, 2100, 2970, true},
        {"a hundredth off", {210010, 297000}, 2100, 2970, false},
        {"no size", {0, 0}, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormMatchesPaper(c.form, c.width, c.length), c.matches);
    }
}

TEST(PaperSize, MillimetresShowOneDecimal) {
    EXPECT_EQ(MillimetresFromTenths(1000), L"100.0");
    EXPECT_EQ(MillimetresFromTenths(2105), L"210.5");
    EXPECT_EQ(MillimetresFromTenths(0), L"0.0");
    EXPECT_EQ(MillimetresFromTenths(-5), L"-0.5");
    EXPECT_EQ(MillimetresFromTenths(32767), L"3276.7");
    EXPECT_EQ(MillimetresFromThousandths(215900), L"215.9");
    EXPECT_EQ(MillimetresFromThousandths(210000), L"210.0");
    // 104775 plus 50 is 104825, which makes 1048 tenths; the next line's 104749 reaches only
    // 104799 and stays at 1047.
    EXPECT_EQ(MillimetresFromThousandths(104775), L"104.8");
    EXPECT_EQ(MillimetresFromThousandths(104749), L"104.7");
}

// Truncation decides the edge rows: 3276.79 still fits because its second decimal is dropped, and
// 0.09 is refused because it comes down to 0 tenths. "21O" ends in the letter O, not a zero.
TEST(PaperSize, TypedMillimetresBecomeTenths) {
    const struct {
        const wchar_t* text;
        std::optional<int16_t> tenths;
    } cases[] = {
        {L"210", 2100},
        {L"210.5", 2105},
        {L"210.55", 2105},
        {L"210.", 2100},
        {L".5", 5},
        {L"3276.7", 32767},
        {L"3276.79", 32767},
        {L"0.1", 1},
        {L"3276.8", std::nullopt},                // does not fit the DEVMODE
        {L"6553.6", std::nullopt},                // would wrap to 0
        {L"99999999999999999999", std::nullopt},  // would wrap anything
        {L"0", std::nullopt},
        {L"0.09", std::nullopt},
        {L"-10", std::nullopt},
        {L"", std::nullopt},
        {L".", std::nullopt},
        {L"21O", std::nullopt},
        {L"210,5", std::nullopt},
        {L"1.2.3", std::nullopt},
        {L" 210", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(TenthsFromMillimetres(c.text), c.tenths);
    }
}

// Starts with all four field bits set and a number, size and name of its own, so that a test can
// see both what a choice changes and what it must leave alone.
PaperFields A4WithFormName() {
    PaperFields paper;
    paper.fields = kFieldPaperSize | kFieldPaperLength | kFieldPaperWidth | kFieldFormName;
    paper.paperSize = 9;
    paper.paperWidth = 2100;
    paper.paperLength = 2970;
    paper.formName = L"A4";
    return paper;
}

TEST(PaperSize, CustomSizeClearsTheFormName) {
    // The custom entry and no selection at all must lead to the same result.
    for (const std::optional<std::wstring>& entry :
         {std::optional<std::wstring>(kCustomSizeEntry), std::optional<std::wstring>()}) {
        PaperFields paper = A4WithFormName();
        EXPECT_EQ(ApplyPaperChoice({entry, L"100", L"150.5"}, paper), L"");
        EXPECT_EQ(paper.paperSize, kPaperUser);
        EXPECT_EQ(paper.paperWidth, 1000);
        EXPECT_EQ(paper.paperLength, 1505);
        EXPECT_EQ(paper.formName, L"");
        // Only the form name's bit is taken away; the other three were set beforehand and stay.
        EXPECT_EQ(paper.fields, kFieldPaperSize | kFieldPaperLength | kFieldPaperWidth);
    }
}

TEST(PaperSize, FormChoiceNamesTheFormAndItsPaperNumber) {
    PaperFields paper = A4WithFormName();
    // The paper number 1 comes with the choice, and the sizes come from the two texts; nothing is
    // looked up from the form's name.
    EXPECT_EQ(ApplyPaperChoice({std::wstring(L"Letter"), L"215.9", L"279.4", 1}, paper), L"");
    EXPECT_EQ(paper.formName, L"Letter");
    EXPECT_EQ(paper.paperSize, 1);
    EXPECT_EQ(paper.paperWidth, 2159);
    EXPECT_EQ(paper.paperLength, 2794);
    EXPECT_EQ(paper.fields, kFieldPaperSize | kFieldPaperLength | kFieldPaperWidth | kFieldFormName);
}

// A custom size clears the form name and its field; a form chosen afterwards brings both back
// with its own number instead of the user paper size.
TEST(PaperSize, FormAfterACustomSizeReplacesTheUserPaperNumber) {
    PaperFields paper = A4WithFormName();
    // Asserted rather than expected, because the second choice proves nothing unless the first one
    // really left the user paper number behind.
    ASSERT_EQ(ApplyPaperChoice({std::wstring(kCustomSizeEntry), L"100", L"150"}, paper), L"");
    ASSERT_EQ(paper.paperSize, kPaperUser);
    EXPECT_EQ(ApplyPaperChoice({std::wstring(L"Letter"), L"215.9", L"279.4", 1}, paper), L"");
    EXPECT_EQ(paper.paperSize, 1);
    EXPECT_EQ(paper.formName, L"Letter");
    EXPECT_TRUE(paper.fields & kFieldFormName);
}

TEST(PaperSize, PaperNumbersArePlacesInThePrintersForms) {
    const std::vector<std::wstring> forms = {L"Letter", L"Letter Small", L"Tabloid"};
    EXPECT_EQ(PaperNumberOfForm(forms, L"Letter"), 1);
    EXPECT_EQ(PaperNumberOfForm(forms, L"Tabloid"), 3);
    EXPECT_EQ(PaperNumberOfForm(forms, L"A4"), 0);  // not the printer's
    EXPECT_EQ(PaperNumberOfForm({}, L"Letter"), 0);
    EXPECT_EQ(FormOfPaperNumber(forms, 2), L"Letter Small");
    // Covers zero, one past the three forms, a negative number and the user paper size, none of
    // which is a place in the list.
    for (int16_t none : {int16_t{0}, int16_t{4}, int16_t{-1}, kPaperUser})
        EXPECT_EQ(FormOfPaperNumber(forms, none), std::nullopt);
    // Beyond the user paper size a place would read as a driver's own number.
    std::vector<std::wstring> manyThenLast(300, L"same");
    // Lands at place 301, past the 255 that are searched, so it must be reported as not listed.
    manyThenLast.push_back(L"last");
    EXPECT_EQ(PaperNumberOfForm(manyThenLast, L"last"), 0);
}

TEST(PaperSize, OnlyPositiveSizesGiveThePapersSize) {
    EXPECT_TRUE(PaperHasSize(2100, 2970));
    EXPECT_FALSE(PaperHasSize(0, 0));
    EXPECT_FALSE(PaperHasSize(2100, 0));
    EXPECT_FALSE(PaperHasSize(-1, 2970));
}

TEST(PaperSize, FormNamesAreCutToThirtyOneUnits) {
    PaperFields paper;
    // Both sizes have to be valid, or the choice would be refused before the name is written.
    ApplyPaperChoice({std::wstring(40, L'n'), L"1", L"1"}, paper);
    EXPECT_EQ(paper.formName, std::wstring(31, L'n'));
}

// The pair takes units 31 and 32. A cut at 31 would keep only its first half, so the result
// shrinks to 30 units, while a limit of 32 returns the whole text.
TEST(PaperSize, CutNeverSplitsASurrogatePair) {
    std::wstring text(30, L'n');
    text += static_cast<wchar_t>(0xD83D);
    text += static_cast<wchar_t>(0xDCC4);
    EXPECT_EQ(CutToUnits(text, 31), std::wstring(30, L'n'));
    EXPECT_EQ(CutToUnits(text, 32), text);
    EXPECT_EQ(CutToUnits(L"abc", 31), L"abc");
}

// The rows fail on either side. Where only the height is wrong, the width of 100 has already been
// parsed and must still not be written. A height of 4000 is a proper number but makes 40000
// tenths, more than 32767.
TEST(PaperSize, InvalidSizesChangeNothing) {
    const struct {
        const wchar_t* width;
        const wchar_t* height;
    } cases[] = {{L"0", L"100"}, {L"100", L"-1"}, {L"", L"100"}, {L"100", L"4000"}, {L"abc", L"100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.width << "\" x \"" << c.height << '"');
        PaperFields paper = A4WithFormName();
        EXPECT_NE(ApplyPaperChoice({std::wstring(kCustomSizeEntry), c.width, c.height}, paper), L"");
        EXPECT_EQ(paper.paperSize, 9);
        EXPECT_EQ(paper.formName, L"A4");
        EXPECT_EQ(paper.paperWidth, 2100);
        EXPECT_EQ(paper.paperLength, 2970);
    }
}

}  // namespace
}  // namespace pelmora::printui
