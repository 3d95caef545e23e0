// Margins of the page-setup dialog: whole millimetres and inches to its finer units and back.
#include <gtest/gtest.h>

#include <climits>

#include "activex/upload_control/dialogs/page_margins.h"

using namespace pelmora;

// A millimetre counts 100 and an inch 1000, so 25 mm become 2500 and 2 inches 2000. INT_MAX inches
// times 1000 leaves the 32-bit range, and the result must stop at INT_MAX instead of wrapping
// round.
TEST(PageMargins, WholeUnitsGoToTheDialogAsHundredthsOfAMillimetreOrThousandthsOfAnInch) {
    struct Case {
        MarginUnit unit;
        int32_t whole;
        int32_t dialog;
    } const cases[] = {
        {MarginUnit::kMillimetres, 25, 2500},
        {MarginUnit::kMillimetres, 0, 0},
        {MarginUnit::kMillimetres, -3, -300},
        {MarginUnit::kInches, 1, 1000},
        {MarginUnit::kInches, 2, 2000},
        {MarginUnit::kInches, INT_MAX, INT_MAX},  // stops at the end
        {MarginUnit::kMillimetres, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        const PageMargins dialog = MarginsToDialog({c.whole, c.whole, c.whole, c.whole}, c.unit);
        EXPECT_EQ(dialog, (PageMargins{c.dialog, c.dialog, c.dialog, c.dialog})) << c.whole;
    }
    // The table gives the four sides one value and so can't show two sides swapped; four different
    // values can.
    EXPECT_EQ(MarginsToDialog({1, 2, 3, 4}, MarginUnit::kMillimetres), (PageMargins{100, 200, 300, 400}));
}

// 2549 is 25.49 mm and goes down to 25, 2551 goes up to 26. Exact halves go to the even neighbour:
// 25.5 to 26, but 24.5 to 24, and -1.5 to -2. INT_MAX thousandths are 2147483.647 inches, hence
// 2147484.
TEST(PageMargins, DialogUnitsComeBackAsTheNearestWholeUnitHalvesToEven) {
    struct Case {
        MarginUnit unit;
        int32_t dialog;
        int32_t whole;
    } const cases[] = {
        {MarginUnit::kMillimetres, 2500, 25}, {MarginUnit::kMillimetres, 2499, 25},
        {MarginUnit::kMillimetres, 2549, 25}, {MarginUnit::kMillimetres, 2551, 26},
        {MarginUnit::kMillimetres, 2550, 26}, {MarginUnit::kMillimetres, 2450, 24},  // halves to even
        {MarginUnit::kMillimetres, 49, 0},    {MarginUnit::kMillimetres, -150, -2},
        {MarginUnit::kInches, 1000, 1},       {MarginUnit::kInches, 1499, 1},
        {MarginUnit::kInches, 1500, 2},       {MarginUnit::kInches, 2500, 2},
        {MarginUnit::kInches, 499, 0},        {MarginUnit::kInches, INT_MAX, 2147484},
    };
    for (const Case& c : cases) {
        const PageMargins whole = MarginsFromDialog({c.dialog, c.dialog, c.dialog, c.dialog}, c.unit);
        EXPECT_EQ(whole, (PageMargins{c.whole, c.whole, c.whole, c.whole})) << c.dialog;
    }
    // Different values again, to catch sides swapped on the way back.
    EXPECT_EQ(MarginsFromDialog({1000, 2000, 3000, 4000}, MarginUnit::kInches), (PageMargins{1, 2, 3, 4}));
}
