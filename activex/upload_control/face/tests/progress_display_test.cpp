/*
 * Pins the rounding and the limits of both display functions with tables of cases, most of them
 * chosen at a boundary or exactly halfway between two results.
 */
#include "activex/upload_control/face/progress_display.h"

#include <gtest/gtest.h>

using namespace pelmora;

TEST(ProgressImageIndex, ShareOfTheWidthRoundedHalvesToEven) {
    // 1/204 of 102 pixels is 0.5, which rounds to 0 and gives image 1; 3/204 is 1.5, which rounds
    // to 2 and gives image 3.
    struct Case {
        double progress;
        int32_t index;
    } const cases[] = {
        {0, 1}, {0.5, 52}, {1, 103}, {100, 103}, {-1, 1}, {1.0 / 204, 1}, {3.0 / 204, 3}, {0.9999, 103},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressImageIndex(c.progress), c.index) << c.progress;
}

TEST(TotalDisplayOf, NumbersTheFileInProgressAndTheShareOfBytes) {
    const UploadControlTexts& en = *UploadControlTextsFor(L"en");
    // The totals start with the file count, the byte count and the files done; the last two values
    // are added for the percentage, so 100 and 50 of 300 show 50%.
    struct Case {
        BlockUploadTotals totals;
        bool withIndex;
        const wchar_t* text;
        int32_t percent;
    } const cases[] = {
        {{3, 300, 1, 100, 0}, true, L"Progress: 2/3 33%", 33},
        {{3, 300, 3, 300, 0}, true, L"Progress: 3/3 100%", 100},
        {{3, 300, 1, 100, 50}, false, L"Progress: 0/3 50%", 50},
        {{0, 0, 0, 0, 0}, true, L"Progress: 0/0 0%", 0},
        {{2, 8, 0, 0, 1}, true, L"Progress: 1/2 12%", 12},  // 12.5 rounds to even
        {{2, 8, 0, 0, 3}, true, L"Progress: 1/2 38%", 38},  // 37.5 rounds to even
    };
    for (const Case& c : cases) {
        const TotalDisplay display = TotalDisplayOf(c.totals, c.withIndex, en);
        EXPECT_EQ(display.text, c.text);
        EXPECT_EQ(display.percent, c.percent);
    }
}
