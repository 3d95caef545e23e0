// Printer forms: Word's paper names, custom sizes, form lookups and the DEVMODE copy bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "activex/office/print/devmode_bounds.h"
#include "activex/office/print/paper_forms.h"

namespace pelmora {
namespace {

TEST(WordPaperFormName, TheTenNamedPapersAndNothingElse) {
    // Numbers outside 0 to 9 give an empty name instead of an error. 256 would turn into 0, the
    // 10x14 paper, if the number were cut to one byte.
    const std::pair<int32_t, const wchar_t*> cases[] = {
        {0, L"10x14"},     {1, L"11x17"}, {2, L"Letter"}, {3, L"Letter Small"}, {4, L"Legal"},
        {5, L"Executive"}, {6, L"A3"},    {7, L"A4"},     {8, L"A4 Small"},     {9, L"A5"},
        {10, L""},         {-1, L""},     {256, L""},     {INT32_MIN, L""},
    };
    for (const auto& [number, name] : cases) EXPECT_EQ(WordPaperFormName(number), name) << number;
}

TEST(CustomFormSize, WholeTenthsOfAMillimetreRoundedDown) {
    // Letter in points (612 x 792) as single-precision centimetres.
    const float letterWidth = 612.0f / 72.0f * 2.54f;
    // Eleven inches times 2.54 comes out slightly under 27.94 in single precision. A plain cut to
    // tenths of a millimetre would give 279300, so the expected 279400 needs that tiny error
    // absorbed before the rounding down.
    const float letterHeight = 792.0f / 72.0f * 2.54f;
    EXPECT_EQ(CustomFormSize(letterWidth, letterHeight), (FormSize{215900, 279400}));
    EXPECT_EQ(CustomFormSize(10.059, 20.0), (FormSize{100500, 200000}));
    // The tolerance must stay small: 27.9399 is 2793.99 tenths of a millimetre and is still cut to
    // 2793, hence 279300.
    EXPECT_EQ(CustomFormSize(27.9399f, 12.34567f), (FormSize{279300, 123400}));
    EXPECT_EQ(CustomFormSize(29.7f, 42.0f), (FormSize{297000, 420000}));
    EXPECT_EQ(CustomFormSize(0.01, 0.019), (FormSize{100, 100}));
}

TEST(CustomFormSize, NoFormForSidesThatAreNoPaper) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Either side alone is enough to refuse the size. 0.009 cm is 0.9 of a tenth of a millimetre
    // and would be cut to a side of zero, while 1e9 cm is too large for a form.
    const double cases[][2] = {{0.0, 10.0}, {10.0, 0.009}, {-5.0, 10.0}, {nan, 10.0}, {10.0, INFINITY}, {1e9, 10.0}};
    for (const auto& sides : cases) EXPECT_FALSE(CustomFormSize(sides[0], sides[1])) << sides[0] << " " << sides[1];
}

TEST(CustomFormName, WidthXHeightInThousandthsOfAMillimetre) {
    EXPECT_EQ(CustomFormName({215900, 279400}), L"215900x279400");
    EXPECT_EQ(CustomFormName({100, 2000000}), L"100x2000000");
}

TEST(CentimetresToFormUnits, TenThousandTimesTheSizeRounded) {
    // Halves to the even neighbour are the rounding's own (numbers tests); here the scale and range.
    EXPECT_EQ(CentimetresToFormUnits(21.0f), 210000);
    EXPECT_EQ(CentimetresToFormUnits(29.7f), 297000);
    EXPECT_EQ(CentimetresToFormUnits(0.0f), 0);
    // 1e7 cm would be 1e11 units, beyond 32 bits, so the result is empty rather than wrapped.
    // Zero, in contrast, is a valid value here, though CustomFormSize refuses it as a side.
    EXPECT_FALSE(CentimetresToFormUnits(1e7f));
    EXPECT_FALSE(CentimetresToFormUnits(std::numeric_limits<float>::quiet_NaN()));
}

TEST(FormPositions, CountFromOneAndFindTheFirstMatch) {
    const std::vector<PrinterForm> forms = {
        {L"Letter", {215900, 279400}},
        {L"A4", {210000, 297000}},
        {L"a4", {1, 1}},
        {L"Mine", {215900, 279400}},
    };
    // Letter and Mine have the same size, and the earlier one is taken. Positions count from one
    // because 0 means not found, so a caller must subtract one before indexing the list.
    EXPECT_EQ(FormPositionBySize(forms, {215900, 279400}), 1u);
    EXPECT_EQ(FormPositionBySize(forms, {210000, 297000}), 2u);
    // A4 turned on its side doesn't match: width and height are compared in their given order.
    EXPECT_EQ(FormPositionBySize(forms, {297000, 210000}), 0u);
    EXPECT_EQ(FormPositionBySize({}, {1, 1}), 0u);
    // Names are compared without regard to case, so both A4 and a4 match and the list order
    // decides for position 2.
    EXPECT_EQ(FormPositionByName(forms, L"A4"), 2u);
    EXPECT_EQ(FormPositionByName(forms, L"LETTER"), 1u);
    EXPECT_EQ(FormPositionByName(forms, L"mine"), 4u);
    EXPECT_EQ(FormPositionByName(forms, L"A5"), 0u);
    EXPECT_EQ(FormPositionByName(forms, L""), 0u);
}

TEST(DevModeCopyBytes, KeepsTheDriversPartWithinBothBuffers) {
    struct Case {
        uint16_t publicSize, driverExtra;
        size_t source, buffer, expected;
    };
    // The result is the smallest of three sizes: the two DEVMODE parts together, the stored copy
    // and the buffer. The two parts must be added in more than 16 bits: 65535 + 65535 is 131070,
    // which would wrap to 65534.
    const Case cases[] = {
        {220, 100, 320, 400, 320},  // public and private parts whole
        {220, 0, 220, 220, 220},    // no private part
        {220, 100, 320, 300, 300},  // the buffer is smaller than the stored copy
        {220, 100, 250, 400, 250},  // the stored copy is cut short
        {65535, 65535, 1 << 20, 1 << 20, 131070},
        {0, 0, 100, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DevModeCopyBytes(c.publicSize, c.driverExtra, c.source, c.buffer), c.expected)
            << c.publicSize << "+" << c.driverExtra << " " << c.source << " " << c.buffer;
}

}  // namespace
}  // namespace pelmora
