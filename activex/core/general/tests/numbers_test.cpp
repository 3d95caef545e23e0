/*
 * Checks which texts are read as numbers and which are refused with an empty optional.
 */
#include <gtest/gtest.h>

#include "activex/core/general/numbers.h"

using namespace pelmora;

// Blanks may surround the number or follow its sign, but not split its digits; an exponent needs
// digits.
TEST(ParseAutomationNumber, AcceptsTheAutomationSyntaxOnly) {
    struct Case {
        const wchar_t* text;
        bool isNumber;
        double value;
    } const cases[] = {
        {L"2.5", true, 2.5}, {L" -1 ", true, -1}, {L"+3", true, 3},   {L"1e3", true, 1000},
        {L".5", true, 0.5},  {L"5.", true, 5},    {L"abc", false, 0}, {L"", false, 0},
        {L"1e", false, 0},   {L"1 2", false, 0},  {L"- 4", true, -4}, {L"0x10", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<double> parsed = ParseAutomationNumber(c.text);
        // Stops here on a mismatch, before the value is compared.
        ASSERT_EQ(parsed.has_value(), c.isNumber) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, c.value) << c.text;
        }
    }
}
