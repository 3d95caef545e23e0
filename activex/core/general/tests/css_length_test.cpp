/*
 * Checks the conversion of CSS lengths to point values, given and returned as text.
 */
#include <gtest/gtest.h>

#include "activex/core/general/css_length.h"

using namespace pelmora;

// One centimetre counts as 28.35 points, so "1.5CM" gives 42.525. A decimal comma is refused with
// "", while inches come back unchanged.
TEST(ToPoints, ConvertsCentimetresLocaleFree) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    } const cases[] = {
        {L"2cm", L"56.7"},    {L"2 cm", L"56.7"}, {L" 1.5CM ", L"42.525"}, {L"xcm", L""},   {L"12pt", L"12"},
        {L"1.5in", L"1.5in"}, {L"cm", L"cm"},     {L"0cm", L"0"},          {L"1,5cm", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(ToPoints(c.text), c.expected) << c.text;
}
