/*
 * Checks padding by width and by maximum.
 */
#include <gtest/gtest.h>

#include "activex/core/general/padded_number.h"

using namespace pelmora;

// The maximum can widen the field but not narrow it: 12 becomes "0012" for a maximum of 1000, yet
// stays "012" for 100.
TEST(PadNumber, WidthIsAMinimumAndDigitsAreNeverDropped) {
    struct Case {
        int32_t number, width, maximum;
        const wchar_t* expected;
    } const cases[] = {
        {7, 3, 0, L"007"}, {7, 3, 1500, L"0007"}, {12, 3, 100, L"012"},    {12, 3, 1000, L"0012"},
        {5, 0, 0, L"5"},   {1234, 3, 0, L"1234"}, {1000, 3, 999, L"1000"}, {0, 3, 0, L"000"},
    };
    for (const Case& c : cases) EXPECT_EQ(PadNumber(c.number, c.width, c.maximum), c.expected) << c.number;
    // Upload request numbers stay distinct past 999.
    EXPECT_NE(PadNumber(1, 3, 0), PadNumber(1001, 3, 0));
}
